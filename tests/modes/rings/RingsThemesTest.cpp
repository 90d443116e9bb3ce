// The rings mode's themes: every shipped theme has a ring colour and a distinct mark for every
// colour the mode can bring into play, readable against its tile and its ring, with lightness
// steps between neighbouring colours; a theme with too few ring colours is an editor-data
// error, raised where the rings are coloured.

#include <cmath>
#include <filesystem>
#include <set>

#include "ColorContrast.h"
#include "RingsModeFixture.h"
#include "themes/ThemesCollection.h"

namespace quorvel {
namespace {

using testing::Contrast;

int ColorsCount() {
    const nlohmann::ordered_json* json = Resources::LoadJson("templates/Rings");
    return json ? json->at("colorsCount").get<int>() : 0;
}

TEST(RingsThemes, EveryShippedThemeCanShowEveryColourInPlayReadablyAndWithItsOwnMark) {
    const ThemesCollection collection = ThemesCollection::Load("Themes/ThemesCollectionRings");
    const int colors = ColorsCount();
    ASSERT_EQ(colors, 8);
    ASSERT_GE(collection.themes.size(), 4u);
    ASSERT_LE(collection.themes.size(), ThemesCollection::MaxThemes);
    EXPECT_EQ(collection.themes.front()->price.value, 0);
    bool coins = false, ads = false, highContrast = false;
    for (const auto& theme : collection.themes) {
        SCOPED_TRACE(theme->name);
        coins = coins || (theme->price.type == PriceType::Coins && theme->price.value > 0);
        ads = ads || theme->price.type == PriceType::Ads;
        const bool strict = theme->name == "RingsHighContrast";
        highContrast = highContrast || strict;

        ASSERT_GE(theme->spriteColors.size(), static_cast<size_t>(colors));
        ASSERT_GE(theme->labelColors.size(), static_cast<size_t>(colors));
        ASSERT_EQ(theme->label.labelType, LabelType::Sprite);
        ASSERT_TRUE(theme->label.collection.has_value());
        const std::vector<std::string>& marks = theme->label.collection->sprites;
        ASSERT_GE(marks.size(), static_cast<size_t>(colors));
        EXPECT_EQ(std::set<std::string>(marks.begin(), marks.begin() + colors).size(),
                  static_cast<size_t>(colors));
        // The outline of a cell that can take the piece shows against the tile.
        EXPECT_GE(Contrast(theme->text, theme->emptyColor), 3.0);

        for (int i = 0; i < colors; ++i) {
            SCOPED_TRACE(i);
            const ColorRgba ring = theme->spriteColors[static_cast<size_t>(i)];
            EXPECT_TRUE(std::filesystem::exists(Resources::AssetsDirectory() / "sprites" /
                                                (marks[static_cast<size_t>(i)] + ".svg")));
            EXPECT_GE(Contrast(ring, theme->emptyColor), strict ? 4.5 : 3.0);
            EXPECT_GE(Contrast(theme->labelColors[static_cast<size_t>(i)], ring),
                      strict ? 7.0 : 4.5);
            if (i + 1 < colors) {
                EXPECT_GE(Contrast(ring, theme->spriteColors[static_cast<size_t>(i + 1)]), 1.4);
            }
        }
    }
    EXPECT_TRUE(coins);
    EXPECT_TRUE(ads);
    EXPECT_TRUE(highContrast);
}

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
