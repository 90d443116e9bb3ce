#pragma once
// Teaches a mode once: a hand that shows the gesture over the board and one line of the rule,
// until the player first presses anywhere or plays a key. It takes no input itself, so the press
// that dismisses it also plays. Seen hints are remembered under a preference key of their own (the
// progress record's stored form is fixed). The hand shows the gesture a few times, then rests, so a
// screen with a hint on it soon costs nothing; with reduced motion it rests from the start.

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace quorvel {

class ViewObject;

class FirstRunHint : public Component {
public:
    static constexpr float GestureSeconds = 1.6f;
    static constexpr int Gestures = 3;

    // Stored as 1 once the hint has been dismissed.
    std::string preferenceKey;
    // Moved from `from` to `to` (layout positions in the hand's parent), pressing at `from`.
    Ref<ViewObject> hand;
    Point2 from;
    Point2 to;

    void Dismiss();
    bool IsSeen() const;

protected:
    void Awake() override;
    void Update() override;

private:
    float elapsed = 0.0f;
    long pressesAtStart = 0;
};

}  // namespace quorvel
