#include "modes/kit/ModeRegistration.h"
#include "modes/path/PathTemplate.h"

namespace quorvel::modes::path {

std::vector<ModeRegistration> Registrations() {
    return {{.folder = "path",
             .id = "Path",
             .controller = "GameController",
             .record = "GameState",
             .player = "PathPlayer",
             .registerTemplates = RegisterPathTemplates,
             .newState = NewState<GameState>,
             .botMoves = 2000,
             .pieces = {"NextPlate"},
             .pieceBelowBoard = "NextPlate"},
            {.folder = "path",
             .id = "PathHex",
             .controller = "GameControllerHexagonal",
             .record = "GameState",
             .player = "PathPlayer",
             .registerTemplates = RegisterPathHexTemplates,
             .newState = NewState<GameState>,
             .botMoves = 2000,
             .pieces = {"NextPlate"},
             .pieceBelowBoard = "NextPlate"}};
}

}  // namespace quorvel::modes::path
