/*
 * Describes the rings mode in one registration record: its names, how its templates are registered
 * and its state made, and its piece and colours.
 */
#include "modes/kit/ModeRegistration.h"
#include "modes/rings/GameStateRings.h"
#include "modes/rings/RingsTemplate.h"

namespace quorvel::modes::rings {

std::vector<ModeRegistration> Registrations() {
    // RingPieceName is also the name BuildPiece gives the child that takes the press.
    return {{.folder = "rings",
             .id = "Rings",
             .controller = "GameController_Rings",
             .record = "GameStateRings",
             .player = "RingsPlayer",
             .registerTemplates = RegisterRingsTemplates,
             .newState = NewState<GameStateRings>,
             .botMoves = 1000,
             .pieces = {RingPieceName},
             .pieceBelowBoard = RingPieceName,
             .colors = {.count = RingsColorsCount, .cue = ColorCue::Mark, .distinctNext = 1}}};
}

}  // namespace quorvel::modes::rings
