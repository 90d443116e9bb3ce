/*
 * Checks that game modes, presets and players fit together. Each registration in the mode table
 * must have its own id, a template that loads and a factory that yields a state; each preset must
 * lead to a registration, and each registration to a player that can be built. Both tests register
 * the templates first, then walk the table.
 */
#include "app/ModeTable.h"

#include <gtest/gtest.h>

#include <set>

#include "app/GamePreset.h"
#include "backends/headless/HeadlessDriver.h"
#include "engine/Resources.h"
#include "players/PlayerTable.h"

namespace quorvel {
namespace {

// A mode in the carousel that the table does not know could not be played by the bot or the
// tests, so nothing would prove it.
TEST(ModeTable, EveryPresetOfTheCarouselHasARegistrationThatRegistersItsTemplate) {
    RegisterGameTemplates();
    std::set<std::string> ids;
    for (const ModeRegistration& mode : ModeTable()) {
        EXPECT_TRUE(ids.insert(mode.id).second) << mode.id << " is registered twice";
        EXPECT_NE(Resources::LoadTemplate(mode.id), nullptr) << mode.id;
        EXPECT_GT(mode.botMoves, 0) << mode.id;
        EXPECT_FALSE(mode.controller.empty() || mode.record.empty()) << mode.id;
        ASSERT_NE(mode.newState, nullptr) << mode.id;
        EXPECT_NE(mode.newState(), nullptr) << mode.id;
    }
    const std::vector<GamePreset> presets = GamePreset::LoadAll();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(presets.empty());
    for (const GamePreset& preset : presets)
        EXPECT_NE(FindMode(preset.gameTemplate), nullptr) << preset.name << " has no mode";
    EXPECT_EQ(FindMode("NoSuchMode"), nullptr);
}

TEST(ModeTable, EveryModeHasThePlayerItNames) {
    RegisterGameTemplates();
    HeadlessDriver driver;
    for (const ModeRegistration& mode : ModeTable())
        EXPECT_NE(MakePlayer(mode, driver), nullptr) << mode.id << " names " << mode.player;
    // A copy of a real registration, so the player's name alone can make MakePlayer return null.
    ModeRegistration unknown = ModeTable().front();
    unknown.player = "NoSuchPlayer";
    EXPECT_EQ(MakePlayer(unknown, driver), nullptr);
}

}  // namespace
}  // namespace quorvel
