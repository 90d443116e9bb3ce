#pragma once
// The modes the game knows, in one table: the only place that lists them. The carousel's
// presets (assets/presets.json) name a mode by its template; the main scene registers every
// mode's templates from here, and the tests, the bot and scripts/test play every mode through
// its player from here. A mode is added by one row.

#include <memory>
#include <string>
#include <vector>

#include "app/players/ModePlayer.h"

namespace quorvel {

struct ModeDefinition {
    // The mode's view template, which its presets name; also the id of its usual preset.
    std::string id;
    // Registers the mode's view templates (its board controller's and its pieces').
    void (*registerTemplates)();
    // Plays the mode of the main scene through pointer input.
    std::unique_ptr<ModePlayer> (*makePlayer)(HeadlessDriver& driver);
    // How many moves the suite's bot game plays in it (the bot's --moves default).
    long botMoves;
};

const std::vector<ModeDefinition>& ModeTable();
// The row of the mode whose template has this name; nullptr when there is none.
const ModeDefinition* FindMode(const std::string& templateName);

// Registers the effects the modes share and every mode's templates. Call once before building
// scenes (a second call throws: each template is registered once).
void RegisterGameTemplates();

}  // namespace quorvel
