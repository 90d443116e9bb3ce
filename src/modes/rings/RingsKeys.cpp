/*
 * Moves the offered piece by keyboard through a KeyDrag, whose IsHolding decides whether a key
 * lifts the piece, drops it or puts it back. While it is held, each cursor move carries it along.
 */
#include "modes/rings/RingsKeys.h"

#include "engine/ViewObject.h"
#include "modes/rings/GameController_Rings.h"
#include "modes/rings/NextRingController.h"

namespace quorvel {

void RingsKeys::OnKeyDown(Key key) {
    if (key == Key::Tab) {
        if (drag.IsHolding())
            drag.PutBack();
        else
            Lift();
        return;
    }
    // The base handler goes first; if it already lifted the piece, the check below avoids a second
    // lift.
    BoardKeys::OnKeyDown(key);
    // A move of the ghost picks the piece up, also against the board's edge.
    if (StepOf(key) && !drag.IsHolding()) Lift();
}

void RingsKeys::OnCursorShown() {
    if (!drag.IsHolding()) Lift();
}

void RingsKeys::Lift() {
    auto* game = GetComponent<GameController_Rings>();
    NextRingController* piece = game ? game->nextRing.Get() : nullptr;
    // With no piece on offer, as while lines are shown, or one about to be destroyed, nothing is
    // lifted.
    if (!piece || piece->Object().IsDestroyPending()) return;
    drag.Lift(*piece, nullptr, CursorPoint());
}

void RingsKeys::Activate() {
    if (drag.IsHolding())
        drag.Drop();
    else
        Lift();
}

void RingsKeys::OnCursorMoved() {
    if (drag.IsHolding()) drag.MoveTo(CursorPoint());
}

void RingsKeys::LetGo() {
    if (drag.IsHolding()) drag.PutBack();
}

std::vector<std::string> RingsKeys::Help() const {
    return {
        "Arrow keys or WASD: move the cursor",
        "Tab: pick up the piece or put it back",
        "Enter or Space: place the piece",
    };
}

}  // namespace quorvel
