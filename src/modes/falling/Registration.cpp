#include "modes/falling/FallingTemplate.h"
#include "modes/falling/GameState2048Bricks.h"
#include "modes/kit/ModeRegistration.h"

namespace quorvel::modes::falling {

std::vector<ModeRegistration> Registrations() {
    return {{.folder = "falling",
             .id = "Falling",
             .controller = "GameController_2048Bricks",
             .record = "GameState2048Bricks",
             .player = "FallingPlayer",
             .registerTemplates = RegisterFallingTemplates,
             .newState = NewState<GameState2048Bricks>,
             .botMoves = 500,
             .pieces = {"NextPanel", "SwipeArea"},
             .pieceBelowBoard = "SwipeArea"}};
}

}  // namespace quorvel::modes::falling
