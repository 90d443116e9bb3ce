/*
 * Returns the single entry that describes the merging dice mode: the names of its controller,
 * saved record and player, its template and state functions, and its colours. The player name is
 * the one Players() lists, and the colour count comes from the controller's MaxNumber.
 */
#include "modes/dice/GameController_Merged.h"
#include "modes/dice/GameStateMerged.h"
#include "modes/dice/MergedTemplate.h"
#include "modes/kit/ModeRegistration.h"

namespace quorvel::modes::dice {

std::vector<ModeRegistration> Registrations() {
    return {{.folder = "dice",
             .id = "Merged",
             .controller = "GameController_Merged",
             .record = "GameStateMerged",
             .player = "DicePlayer",
             .registerTemplates = RegisterMergedTemplates,
             .newState = NewState<GameStateMerged>,
             .botMoves = 2000,
             .pieces = {"Tray", "HammerToggle"},
             .pieceBelowBoard = "Tray",
             .colors = {.count = [] { return GameController_Merged::MaxNumber; },
                        .cue = ColorCue::Number,
                        .distinctNext = 0}}};
}

}  // namespace quorvel::modes::dice
