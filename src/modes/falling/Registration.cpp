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
             .pieceBelowBoard = "SwipeArea",
             // 2 to 4096 on a colour of their own, one past 2048 so that long games still bring
             // a new one; higher numbers share the last.
             .colors = {.count = [] { return 12; }, .cue = ColorCue::Number, .distinctNext = 1}}};
}

}  // namespace quorvel::modes::falling
