#include "modes/tap/TapKeys.h"

#include "engine/ViewObject.h"
#include "modes/tap/GameController_Get11.h"

namespace quorvel {

void TapKeys::Activate() {
    auto* game = GetComponent<GameController_Get11>();
    if (!game) return;
    if (NumberedBrick* brick = game->BrickAt(cursor)) game->OnClick(*brick);
}

}  // namespace quorvel
