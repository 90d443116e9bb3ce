#include "modes/kit/ModeRegistration.h"
#include "modes/path/PathTemplate.h"

namespace quorvel::modes::path {

// Up to 8192 on a colour of its own; four bricks merge into one four times their number, two
// colour indices on, which must stand apart from it as much as the next number does.
constexpr BrickColors PathColors = {
    .count = [] { return 14; }, .cue = ColorCue::Number, .distinctNext = 2};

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
             .pieceBelowBoard = "NextPlate",
             .colors = PathColors},
            {.folder = "path",
             .id = "PathHex",
             .controller = "GameControllerHexagonal",
             .record = "GameState",
             .player = "PathPlayer",
             .registerTemplates = RegisterPathHexTemplates,
             .newState = NewState<GameState>,
             .botMoves = 2000,
             .pieces = {"NextPlate"},
             .pieceBelowBoard = "NextPlate",
             .colors = PathColors}};
}

}  // namespace quorvel::modes::path
