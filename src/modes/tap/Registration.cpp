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
             .pieceBelowBoard = "",
             // Numbers 1 to 12 on a colour of their own; higher ones share the last.
             .colors = {.count = [] { return 12; }, .cue = ColorCue::Number, .distinctNext = 1}}};
}

}  // namespace quorvel::modes::tap
