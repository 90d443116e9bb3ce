#include "modes/kit/ModeRegistration.h"
#include "modes/tap/TapTemplate.h"

namespace quorvel::modes::tap {

// The board is all there is to play: a tap on a brick.
std::vector<ModeRegistration> Registrations() {
    return {{.folder = "tap",
             .id = "Tap",
             .controller = "GameController_Get11",
             .record = "GameState",
             .player = "TapPlayer",
             .registerTemplates = RegisterTapTemplates,
             .newState = NewState<GameState>,
             .botMoves = 2000,
             .pieces = {},
             .pieceBelowBoard = ""}};
}

}  // namespace quorvel::modes::tap
