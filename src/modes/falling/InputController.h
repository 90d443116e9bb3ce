#pragma once
// The base of the falling-brick mode's input sources. The commands are class-wide events, so the
// mode subscribes once and every source the scene holds (keyboard, swipe area, column strips)
// reaches it; any number of sources may raise them, and every subscriber hears every raise.

#include "engine/Component.h"
#include "engine/Event.h"

namespace quorvel {

class InputController : public Component {
public:
    static Event<> Left;
    static Event<> Right;
    static Event<> Down;
    // A column index.
    static Event<int> Move;

    // Each raises its event when it has subscribers and does nothing otherwise.
    static void OnLeft();
    static void OnRight();
    static void OnDown();
    static void OnMove(int column);

protected:
    // Only the sources are made.
    InputController() = default;
};

}  // namespace quorvel
