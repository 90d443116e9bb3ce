#include "modes/kit/ModeRegistration.h"
#include "modes/tap/TapTemplate.h"

namespace quorvel::modes::tap {

std::vector<ModeRegistration> Registrations() {
    return {{.folder = "tap",
             .id = "Tap",
             .controller = "GameController_Get11",
             .record = "GameState",
             .player = "TapPlayer",
             .registerTemplates = RegisterTapTemplates,
             .newState = NewState<GameState>,
             .botMoves = 2000}};
}

}  // namespace quorvel::modes::tap
