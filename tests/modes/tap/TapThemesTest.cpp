// The tap-merge mode's theme collection as players with weak eyes or a colour-vision
// deficiency see it: numbers that read on their bricks, neighbouring numbers told apart by
// lightness and not by hue alone, one theme built for high contrast; and prices that the shop
// can offer. Theme names are the ids purchases are recorded by, so they must not clash with
// any other mode's.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "ColorContrast.h"
#include "engine/Resources.h"
#include "themes/ThemesCollection.h"

namespace quorvel {
namespace {

using testing::Contrast;
using testing::Lightness;

// As a brick reads its lists: the index clamped to the list.
ColorRgba At(const std::vector<ColorRgba>& list, size_t i) {
    return list[std::min(i, list.size() - 1)];
}

constexpr double ReadableContrast = 4.5;
constexpr double HighContrast = 7.0;
constexpr double NeighbourLightnessStep = 15.0;

ThemesCollection Tap() {
    return ThemesCollection::Load("Themes/ThemesCollectionTap");
}

TEST(TapThemes, FourToEightThemesTheFirstFreeAndOthersForCoinsAndForAdvertisements) {
    const ThemesCollection collection = Tap();
    EXPECT_GE(collection.themes.size(), 4u);
    EXPECT_LE(collection.themes.size(), ThemesCollection::MaxThemes);
    EXPECT_EQ(collection.themes.front()->price.value, 0);
    auto priced = [&](PriceType type) {
        return std::any_of(collection.themes.begin(), collection.themes.end(),
                           [type](auto& t) { return t->price.type == type && t->price.value > 0; });
    };
    EXPECT_TRUE(priced(PriceType::Coins));
    EXPECT_TRUE(priced(PriceType::Ads));
}

TEST(TapThemes, NumbersReadOnTheirBricksAndNeighbouringNumbersDifferInLightness) {
    bool highContrast = false;
    for (const auto& theme : Tap().themes) {
        SCOPED_TRACE(theme->name);
        ASSERT_EQ(theme->label.labelType, LabelType::Text);
        ASSERT_FALSE(theme->spriteColors.empty());
        ASSERT_FALSE(theme->labelColors.empty());
        const size_t count = std::max(theme->spriteColors.size(), theme->labelColors.size());
        double weakest = 100.0;
        for (size_t i = 0; i < count; ++i) {
            const double contrast = Contrast(At(theme->labelColors, i), At(theme->spriteColors, i));
            EXPECT_GE(contrast, ReadableContrast) << "number " << i + 1;
            weakest = std::min(weakest, contrast);
            if (i + 1 < theme->spriteColors.size()) {
                EXPECT_GE(std::abs(Lightness(theme->spriteColors[i]) -
                                   Lightness(theme->spriteColors[i + 1])),
                          NeighbourLightnessStep)
                    << "numbers " << i + 1 << " and " << i + 2;
            }
        }
        const double text = Contrast(theme->text, theme->backgroundColor);
        EXPECT_GE(text, ReadableContrast) << "the score on the background";
        highContrast = highContrast || (weakest >= HighContrast && text >= HighContrast);
    }
    EXPECT_TRUE(highContrast) << "no theme has every number and text at 7:1 or more";
}

TEST(TapThemes, ThemeNamesAreUniqueAcrossEveryModesCollection) {
    std::set<std::string> names;
    const std::filesystem::path folder = Resources::AssetsDirectory() / "Themes";
    int collections = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string file = entry.path().stem().string();
        if (file.rfind("ThemesCollection", 0) != 0) continue;
        ++collections;
        for (const auto& theme : ThemesCollection::Load("Themes/" + file).themes)
            EXPECT_TRUE(names.insert(theme->name).second) << theme->name << " in " << file;
    }
    EXPECT_GE(collections, 2);
}

}  // namespace
}  // namespace quorvel
