/*
 * Ties each mode's id to its template registration, its player and its bot move count. Lookup and
 * registration both walk the same table, so a new row reaches both.
 */
#include "app/ModeTable.h"

#include "app/players/BlocksPlayer.h"
#include "app/players/DicePlayer.h"
#include "app/players/FallingPlayer.h"
#include "app/players/PathPlayer.h"
#include "app/players/RingsPlayer.h"
#include "app/players/TapPlayer.h"
#include "app/templates/BlocksTemplate.h"
#include "app/templates/EffectTemplates.h"
#include "app/templates/FallingTemplate.h"
#include "app/templates/MergedTemplate.h"
#include "app/templates/PathTemplate.h"
#include "app/templates/RingsTemplate.h"
#include "app/templates/TapTemplate.h"

namespace quorvel {

namespace {
// Gives each player class a plain function of the same signature, which a table row can hold as a
// function pointer.
template <typename Player>
std::unique_ptr<ModePlayer> Make(HeadlessDriver& driver) {
    return std::make_unique<Player>(driver);
}
}  // namespace

const std::vector<ModeDefinition>& ModeTable() {
    // Built on the first call and kept until the program ends, so the row pointers FindMode
    // returns stay valid. Path and PathHex share a player but register different templates.
    static const std::vector<ModeDefinition> modes = {
        {"Merged", RegisterMergedTemplates, Make<DicePlayer>, 2000},
        {"Path", RegisterPathTemplates, Make<PathPlayer>, 2000},
        {"PathHex", RegisterPathHexTemplates, Make<PathPlayer>, 2000},
        {"Tap", RegisterTapTemplates, Make<TapPlayer>, 2000},
        {"Falling", RegisterFallingTemplates, Make<FallingPlayer>, 500},
        {"Blocks", RegisterBlocksTemplates, Make<BlocksPlayer>, 1000},
        {"Rings", RegisterRingsTemplates, Make<RingsPlayer>, 1000},
    };
    return modes;
}

const ModeDefinition* FindMode(const std::string& templateName) {
    // Compares the whole name, case included: "Path" never matches the "PathHex" row.
    for (const ModeDefinition& mode : ModeTable())
        if (mode.id == templateName) return &mode;
    return nullptr;
}

void RegisterGameTemplates() {
    RegisterEffectTemplates();
    for (const ModeDefinition& mode : ModeTable()) mode.registerTemplates();
}

}  // namespace quorvel
