// A rings theme with fewer ring colours than the board holds is an editor-data error, raised
// where the rings are coloured. (The shipped themes are checked with every mode's, in
// tests/themes.)

#include <filesystem>

#include "RingsModeFixture.h"

namespace quorvel {
namespace {

class RingsThemeErrorTest : public RingsModeFixture {
protected:
    // The collection with its theme `index` cut down to three ring colours.
    void ShortenTheme(size_t index) {
        UseAssets([index](const std::filesystem::path& dir) {
            EditJson(dir / "Themes" / "ThemesCollectionRings.json",
                     [index](nlohmann::ordered_json& json) {
                         auto& colors = json["themes"][index]["spriteColors"];
                         colors.erase(colors.begin() + 3, colors.end());
                     });
        });
    }
};

TEST_F(RingsThemeErrorTest, ARingColourTheThemeLacksStopsTheRecolouringWithTheError) {
    ShortenTheme(0);
    Save({{{1, 1}, {E, Violet, E}}}, {Red, E, E}, 300, 5);
    try {
        Build();
        ADD_FAILURE() << "the board was coloured";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Current theme has not enough ring colors");
    }
}

TEST_F(RingsThemeErrorTest, ColoursTheThemeHasAreShownAndSwitchingToAShortThemeIsTheError) {
    ShortenTheme(1);
    Save({{{1, 1}, {E, Green, E}}}, {Red, E, E}, 300, 5);
    Build();
    // The cells follow theme changes from their first frame.
    driver.Tick();
    const auto themes = ThemeController::Instance().GetThemes();
    EXPECT_EQ(Game().CellAt({1, 1})->middleRing->image->color, themes[0]->spriteColors[Green]);
    try {
        ThemeController::Instance().SetCurrentTheme(themes[1]);
        ADD_FAILURE() << "the board was recoloured";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Current theme has not enough ring colors");
    }
}

}  // namespace
}  // namespace quorvel
