// The theme collections of both boards: how many themes and how they are priced, and that every
// number reads on its brick and bricks of neighbouring numbers differ in lightness, not in hue
// alone (so they stay apart under the common colour-vision deficiencies).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "ColorContrast.h"
#include "engine/Resources.h"
#include "themes/ThemesCollection.h"

namespace quorvel {
namespace {

using testing::Contrast;

// A brick of colour index i merges into index i + 2 (× 4), and i + 1 (× 2) is the next number:
// both must differ in lightness from it.
constexpr double LightnessStep = 1.5;
// Bricks stand out from the empty cells they move over.
constexpr double AgainstEmpty = 1.5;

class PathThemesTest : public ::testing::TestWithParam<const char*> {
protected:
    ThemesCollection Collection() const {
        return ThemesCollection::Load(std::string("Themes/ThemesCollection") + GetParam());
    }
};

TEST_P(PathThemesTest, FourToEightThemesTheFirstFreeOthersForCoinsAndForAdsOneHighContrast) {
    const ThemesCollection collection = Collection();
    ASSERT_GE(collection.themes.size(), 4u);
    ASSERT_LE(collection.themes.size(), ThemesCollection::MaxThemes);
    EXPECT_LE(collection.themes.front()->price.value, 0);
    bool coins = false;
    bool ads = false;
    bool highContrast = false;
    for (const auto& theme : collection.themes) {
        coins |= theme->price.type == PriceType::Coins && theme->price.value > 0;
        ads |= theme->price.type == PriceType::Ads && theme->price.value > 0;
        bool allHigh = true;
        for (size_t i = 0; i < theme->spriteColors.size(); ++i)
            allHigh &= Contrast(theme->labelColors[i], theme->spriteColors[i]) >= 7.0;
        highContrast |= allHigh;
    }
    EXPECT_TRUE(coins);
    EXPECT_TRUE(ads);
    EXPECT_TRUE(highContrast) << "no theme shows every number at 7:1 or more";
}

TEST_P(PathThemesTest, NumbersReadOnTheirBricksAndNeighbouringNumbersDifferInLightness) {
    for (const auto& theme : Collection().themes) {
        SCOPED_TRACE(theme->name);
        const auto& bricks = theme->spriteColors;
        // Up to 8192 on a colour of its own.
        ASSERT_GE(bricks.size(), 14u);
        ASSERT_EQ(theme->labelColors.size(), bricks.size());
        for (size_t i = 0; i < bricks.size(); ++i) {
            EXPECT_GE(Contrast(theme->labelColors[i], bricks[i]), 4.5) << "index " << i;
            EXPECT_GE(Contrast(bricks[i], theme->emptyColor), AgainstEmpty) << "index " << i;
            for (size_t step : {1u, 2u}) {
                if (i + step >= bricks.size()) continue;
                EXPECT_GE(Contrast(bricks[i], bricks[i + step]), LightnessStep)
                    << "index " << i << " and " << i + step;
            }
        }
        // The texts over the board and the background.
        EXPECT_GE(Contrast(theme->text, theme->backgroundColor), 4.5);
        EXPECT_GE(Contrast(theme->text, theme->fieldColor), 4.5);
    }
}

// A theme is bought by its name: a name shared with another mode's collection would be bought
// for both.
TEST_P(PathThemesTest, ThemeNamesAreTheirsAlone) {
    std::set<std::string> ours;
    for (const auto& theme : Collection().themes) ours.insert(theme->name);
    const std::filesystem::path folder = Resources::AssetsDirectory() / "Themes";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string stem = entry.path().stem().string();
        if (stem == std::string("ThemesCollection") + GetParam()) continue;
        for (const auto& theme : ThemesCollection::Load("Themes/" + stem).themes)
            EXPECT_EQ(ours.count(theme->name), 0u) << theme->name << " is also in " << stem;
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, PathThemesTest, ::testing::Values("Path", "PathHex"));

}  // namespace
}  // namespace quorvel
