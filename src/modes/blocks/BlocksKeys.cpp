/*
 * Turns key presses into picking, carrying and placing tray figures, with `drag` as the one record
 * of what is held. OnKeyDown takes digits and Tab itself and leaves other keys to BoardKeys. Picks
 * by digit, Tab or Activate all go through Pick, which puts back a held figure before lifting
 * another. The tray is read from the game afresh each time, so no slot list is kept here.
 */
#include "modes/blocks/BlocksKeys.h"

#include <algorithm>

#include "engine/ViewObject.h"
#include "modes/blocks/FigureController.h"
#include "modes/blocks/GameController1010.h"

namespace quorvel {

GameController1010* BlocksKeys::Game() const {
    return GetComponent<GameController1010>();
}

std::vector<FigureController*> BlocksKeys::Filled() const {
    std::vector<FigureController*> filled;
    if (const GameController1010* game = Game())
        for (const Ref<FigureController>& slot : game->figureControllers)
            if (slot && !slot->bricks.empty()) filled.push_back(slot.Get());
    return filled;
}

void BlocksKeys::OnKeyDown(Key key) {
    GameController1010* game = Game();
    if (!game) return;
    if (key >= Key::Digit1 && key <= Key::Digit9) {
        // Digit3 gives index 2; a digit past the last slot does nothing and is not passed on to
        // BoardKeys.
        const auto slot =
            static_cast<size_t>(static_cast<int>(key) - static_cast<int>(Key::Digit1));
        if (slot < game->figureControllers.size()) Pick(game->figureControllers[slot].Get());
        return;
    }
    if (key == Key::Tab) {
        const std::vector<FigureController*> filled = Filled();
        if (filled.empty()) return;
        const auto held = std::find(filled.begin(), filled.end(), drag.Piece());
        // Wraps round: with three filled and the last held, (2 + 1) % 3 = 0. With a single figure
        // held it comes back to itself, so Pick puts it back.
        Pick(held == filled.end()
                 ? filled.front()
                 : filled[static_cast<size_t>(held - filled.begin() + 1) % filled.size()]);
        return;
    }
    BoardKeys::OnKeyDown(key);
}

void BlocksKeys::Pick(FigureController* slot) {
    if (!slot || slot->bricks.empty()) return;
    // Must be read before LetGo, which ends the hold being compared.
    const bool same = drag.Piece() == slot;
    LetGo();
    if (!same) drag.Lift(*slot, slot->bricks.front().Get(), CursorPoint());
}

void BlocksKeys::Activate() {
    if (drag.IsHolding()) {
        drag.Drop();
        return;
    }
    const std::vector<FigureController*> filled = Filled();
    if (!filled.empty()) Pick(filled.front());
}

void BlocksKeys::OnCursorMoved() {
    if (drag.IsHolding()) drag.MoveTo(CursorPoint());
}

void BlocksKeys::LetGo() {
    if (drag.IsHolding()) drag.PutBack();
}

std::vector<std::string> BlocksKeys::Help() const {
    return {
        "Arrow keys or WASD: move the cursor",
        "1, 2, 3: pick a figure, again: put back",
        "Tab: the next figure",
        "Enter or Space: place the figure",
    };
}

}  // namespace quorvel
