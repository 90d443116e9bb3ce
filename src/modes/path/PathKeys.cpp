#include "modes/path/PathKeys.h"

#include "engine/ViewObject.h"
#include "modes/path/GameController.h"

namespace quorvel {

void PathKeys::Activate() {
    auto* game = GetComponent<GameController>();
    if (!game) return;
    if (NumberedBrick* brick = game->BrickAt(cursor))
        game->OnNumberedBrickClick(*brick);
    else
        game->OnEmptyBrickClick(cursor);
}

}  // namespace quorvel
