#include "app/ModeTable.h"

#include <gtest/gtest.h>

#include <set>

#include "app/GamePreset.h"
#include "engine/Resources.h"

namespace quorvel {
namespace {

// A mode in the carousel that the table does not know could not be played by the bot or the
// tests, so nothing would prove it.
TEST(ModeTable, EveryPresetOfTheCarouselHasARowAndEveryRowRegistersItsTemplate) {
    RegisterGameTemplates();
    std::set<std::string> ids;
    for (const ModeDefinition& mode : ModeTable()) {
        EXPECT_TRUE(ids.insert(mode.id).second) << mode.id << " has two rows";
        EXPECT_NE(Resources::LoadTemplate(mode.id), nullptr) << mode.id;
        EXPECT_GT(mode.botMoves, 0) << mode.id;
    }
    const std::vector<GamePreset> presets = GamePreset::LoadAll();
    ASSERT_FALSE(presets.empty());
    for (const GamePreset& preset : presets)
        EXPECT_NE(FindMode(preset.gameTemplate), nullptr) << preset.name << " has no player";
    EXPECT_EQ(FindMode("NoSuchMode"), nullptr);
}

}  // namespace
}  // namespace quorvel
