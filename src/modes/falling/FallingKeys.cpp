/*
 * Turns key presses into InputController commands, which the falling game subscribes to, so keys
 * and pointer move the brick by the same path. Keys without a meaning here go on to BoardKeys.
 */
#include "modes/falling/FallingKeys.h"

#include <algorithm>

#include "engine/ViewObject.h"
#include "modes/falling/GameController_2048Bricks.h"
#include "modes/falling/InputController.h"

namespace quorvel {

void FallingKeys::OnKeyDown(Key key) {
    switch (key) {
        case Key::Left:
        case Key::Right:
        case Key::Up:
        case Key::Down:
        case Key::W:
            // The keyboard's input source takes the arrows; up has no command.
            return;
        case Key::A:
            InputController::OnLeft();
            return;
        case Key::D:
            InputController::OnRight();
            return;
        case Key::S:
        case Key::Space:
            InputController::OnDown();
            return;
        default:
            break;
    }
    if (key >= Key::Digit1 && key <= Key::Digit9) {
        // Key 1 gives column 0 and key 9 column 8. A column beyond the board leaves the brick in
        // place, because OnTapMove finds no free way to it.
        InputController::OnMove(static_cast<int>(key) - static_cast<int>(Key::Digit1));
        return;
    }
    BoardKeys::OnKeyDown(key);
}

GridCoord FallingKeys::FocusCell() const {
    const auto* game = GetComponent<GameController_2048Bricks>();
    if (!game) return cursor;
    return {std::clamp(game->currentBrick.x, 0, game->bricksCount.x - 1),
            std::clamp(game->currentBrick.y, 0, game->bricksCount.y - 1)};
}

void FallingKeys::Activate() {
    // A tap on the strip: the press jumps the brick to its column, the release drops it.
    InputController::OnMove(FocusCell().x);
    // Drops only because of the jump before it: that one moves nothing when the brick is already
    // in the column, but it sets the isMoved flag OnDown asks for.
    InputController::OnDown();
}

std::vector<std::string> FallingKeys::Help() const {
    return {
        "Left, Right, A, D: move the brick",
        "1 to 9: jump to that column",
        "Down, S or Space: drop fast",
        "Enter: drop in this column",
    };
}

}  // namespace quorvel
