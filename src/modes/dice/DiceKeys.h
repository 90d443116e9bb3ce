#pragma once
// The dice mode's keys. Tab lifts the tray piece over the focused cell (and puts it back), the
// arrow keys and WASD carry it over the board with the cursor, R turns it (in the tray or held),
// Enter or Space drops it; with nothing held, Enter or Space lifts it, or with the hammer armed
// strikes the focused die. H arms and disarms the hammer. Lifts, turns and drops go through the
// tray piece's own pointer handlers and the hammer through taps, so the game judges them as it
// judges a finger's.

#include "board/BoardKeys.h"
#include "board/KeyDrag.h"

namespace quorvel {

class GameController_Merged;

class DiceKeys : public BoardKeys {
public:
    std::vector<std::string> Help() const override;
    void OnKeyDown(Key key) override;
    void LetGo() override;

protected:
    void Update() override { drag.Update(); }
    void Activate() override;
    void OnCursorMoved() override;

private:
    GameController_Merged* Game() const;
    void Lift();

    KeyDrag drag;
};

}  // namespace quorvel
