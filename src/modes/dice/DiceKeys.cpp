/*
 * Turns key presses into drags of the tray piece and taps on the dice board. The held state lives
 * in `drag`: lifting starts it, cursor moves carry it, and a drop or put-back ends it. Keys
 * without a case of their own go on to BoardKeys.
 */
#include "modes/dice/DiceKeys.h"

#include "engine/ViewObject.h"
#include "modes/dice/DestroyButton.h"
#include "modes/dice/GameController_Merged.h"
#include "modes/dice/NextBrickController.h"

namespace quorvel {

GameController_Merged* DiceKeys::Game() const {
    return GetComponent<GameController_Merged>();
}

void DiceKeys::OnKeyDown(Key key) {
    GameController_Merged* game = Game();
    if (!game) return;
    switch (key) {
        case Key::Tab:
            if (drag.IsHolding())
                drag.PutBack();
            else
                Lift();
            return;
        case Key::R:
            if (NextBrickController* tray = game->nextBrickController.Get()) tray->Turn();
            return;
        case Key::H:
            // A finger cannot hold a piece and press the hammer at once.
            LetGo();
            if (game->hammer) TapAt(game->hammer->Object().Position());
            return;
        default:
            BoardKeys::OnKeyDown(key);
    }
}

// The order decides: a held piece is dropped even while the hammer is armed, and the armed hammer
// gets the tap before an idle tray piece can be lifted.
void DiceKeys::Activate() {
    GameController_Merged* game = Game();
    if (!game) return;
    if (drag.IsHolding()) {
        drag.Drop();
    } else if (game->hammer && game->hammer->agreeToDestroy) {
        TapAt(CursorPoint());
    } else {
        Lift();
    }
}

void DiceKeys::Lift() {
    GameController_Merged* game = Game();
    NextBrickController* tray = game ? game->nextBrickController.Get() : nullptr;
    // Between a drop and the next deal the tray is empty, and front() on an empty list would be
    // undefined.
    if (!tray || tray->bricks.empty()) return;
    drag.Lift(*tray, tray->bricks.front().Get(), CursorPoint());
}

void DiceKeys::OnCursorMoved() {
    if (drag.IsHolding()) drag.MoveTo(CursorPoint());
}

void DiceKeys::LetGo() {
    if (drag.IsHolding()) drag.PutBack();
}

std::vector<std::string> DiceKeys::Help() const {
    return {
        "Arrow keys or WASD: move the cursor",
        "Tab: lift the piece or put it back",
        "R: turn the piece",
        "Enter or Space: drop the piece",
        "H: arm or disarm the hammer",
    };
}

}  // namespace quorvel
