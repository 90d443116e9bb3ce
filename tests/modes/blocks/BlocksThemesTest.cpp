// The block mode's theme collection: enough brick colours in every theme, neighbouring ones
// told apart by lightness, bricks that stand out from the empty cells, readable marks and texts.

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "ColorContrast.h"
#include "engine/Resources.h"
#include "themes/ThemesCollection.h"

namespace quorvel {
namespace {

using testing::Contrast;

TEST(BlocksThemes, EveryThemeHasEnoughBricksThatCanBeToldApartAndReadablePlates) {
    const ThemesCollection collection = ThemesCollection::Load("Themes/ThemesCollectionBlocks");
    const int colors = Resources::LoadJson("templates/Blocks")->at("maxColorIndex").get<int>();
    ASSERT_GE(collection.themes.size(), 4u);
    ASSERT_LE(collection.themes.size(), 8u);
    EXPECT_EQ(collection.themes.front()->price.value, 0);
    bool coins = false, ads = false, highContrast = false;
    for (const auto& theme : collection.themes) {
        SCOPED_TRACE(theme->name);
        coins = coins || (theme->price.type == PriceType::Coins && theme->price.value > 0);
        ads = ads || (theme->price.type == PriceType::Ads && theme->price.value > 0);
        highContrast = highContrast || theme->name == "BlocksHighContrast";
        ASSERT_GE(theme->spriteColors.size(), static_cast<size_t>(colors));
        ASSERT_GE(theme->labelColors.size(), static_cast<size_t>(colors));
        for (int i = 0; i < colors; ++i) {
            const ColorRgba brick = theme->spriteColors[static_cast<size_t>(i)];
            EXPECT_GE(Contrast(theme->labelColors[static_cast<size_t>(i)], brick), 4.5) << i;
            // A brick stands out from the empty cells around it.
            EXPECT_GE(Contrast(brick, theme->emptyColor), 1.4) << i;
            // Neighbouring colours differ in lightness, not only in hue.
            if (i + 1 < colors) {
                EXPECT_GE(Contrast(brick, theme->spriteColors[static_cast<size_t>(i) + 1]), 2.0)
                    << i;
            }
        }
        EXPECT_GE(Contrast(theme->text, theme->backgroundColor), 4.5);
        EXPECT_GE(Contrast(theme->text, theme->fieldColor), 4.5);
    }
    EXPECT_TRUE(coins);
    EXPECT_TRUE(ads);
    EXPECT_TRUE(highContrast);
}

}  // namespace
}  // namespace quorvel
