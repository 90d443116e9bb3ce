/*
 * Turns the keyboard's activate action into a click on the brick under the cursor; without a
 * controller or a brick there, nothing happens.
 */
#include "modes/tap/TapKeys.h"

#include "engine/ViewObject.h"
#include "modes/tap/GameController_Get11.h"

namespace quorvel {

void TapKeys::Activate() {
    auto* game = GetComponent<GameController_Get11>();
    if (!game) return;
    if (NumberedBrick* brick = game->BrickAt(cursor)) game->OnClick(*brick);
}

std::vector<std::string> TapKeys::Help() const {
    return {
        "Arrow keys or WASD: move the cursor",
        "Enter or Space: tap the brick",
    };
}

}  // namespace quorvel
