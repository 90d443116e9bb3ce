/*
 * Routes the cursor's cell to the game's brick or empty-cell click handler, and lists the key
 * help.
 */
#include "modes/path/PathKeys.h"

#include "engine/ViewObject.h"
#include "modes/path/GameController.h"

namespace quorvel {

void PathKeys::Activate() {
    auto* game = GetComponent<GameController>();
    if (!game) return;
    // Both handlers return early while isAnimating is set, so no lock is checked here.
    if (NumberedBrick* brick = game->BrickAt(cursor))
        game->OnNumberedBrickClick(*brick);
    else
        game->OnEmptyBrickClick(cursor);
}

std::vector<std::string> PathKeys::Help() const {
    return {
        "Arrow keys or WASD: move the cursor",
        "Enter or Space: select, or move there",
    };
}

}  // namespace quorvel
