#include "modes/blocks/BlocksTemplate.h"
#include "modes/blocks/GameState1010.h"
#include "modes/kit/ModeRegistration.h"

namespace quorvel::modes::blocks {

std::vector<ModeRegistration> Registrations() {
    return {{.folder = "blocks",
             .id = "Blocks",
             .controller = "GameController1010",
             .record = "GameState1010",
             .player = "BlocksPlayer",
             .registerTemplates = RegisterBlocksTemplates,
             .newState = NewState<GameState1010>,
             .botMoves = 1000}};
}

}  // namespace quorvel::modes::blocks
