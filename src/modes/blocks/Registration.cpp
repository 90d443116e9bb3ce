#include "modes/blocks/BlocksTemplate.h"
#include "modes/blocks/GameState1010.h"
#include "modes/kit/ModeRegistration.h"

namespace quorvel::modes::blocks {

// The figure slots stand side by side in one row under the board.
std::vector<ModeRegistration> Registrations() {
    return {{.folder = "blocks",
             .id = "Blocks",
             .controller = "GameController1010",
             .record = "GameState1010",
             .player = "BlocksPlayer",
             .registerTemplates = RegisterBlocksTemplates,
             .newState = NewState<GameState1010>,
             .botMoves = 1000,
             .pieces = {"Figure0", "Figure1", "Figure2"},
             .pieceBelowBoard = "Figure1",
             .colors = {.count = BlocksColorsCount, .cue = ColorCue::None, .distinctNext = 1}}};
}

}  // namespace quorvel::modes::blocks
