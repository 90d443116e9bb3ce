// Every shipped theme collection, one for each registered mode, held to one set of rules: what
// the shop can offer, names that are purchase ids, texts and labels that read, colours told apart
// by lightness and by a second cue besides their hue, and one theme for players who see less.
// What differs between modes is only what their bricks take from a theme, which each mode's
// registration says (BrickColors); the rules and their thresholds are the same for all.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ColorContrast.h"
#include "app/ModeTable.h"
#include "backends/headless/HeadlessDriver.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/ViewObject.h"
#include "shell/ThemePreview.h"
#include "themes/ThemePainter.h"
#include "themes/ThemesCollection.h"

namespace quorvel {
namespace {

using testing::Contrast;

// Contrast ratios, 1:1 to 21:1.
// Texts on the background, the board and its empty cells, and numbers and marks on their
// bricks, in every theme.
constexpr double Readable = 4.5;
// A colour and the next ones it must stand apart from, in every theme.
constexpr double Neighbours = 1.5;
// The high-contrast theme: its texts, its numbers and marks, and its bricks against the empty
// cells and the board.
constexpr double Strict = 7.0;
constexpr double StrictShape = 3.0;
constexpr size_t FewestThemes = 4;
constexpr const char* HighContrastName = "HighContrast";
constexpr const char* CollectionPrefix = "ThemesCollection";

struct Collection {
    const ModeRegistration* mode;
    size_t colors;  // colour indices a brick of the mode can take
    ThemesCollection themes;
};

// The collection of every registered mode, as the theme registry loads them.
std::vector<Collection> Shipped() {
    std::vector<Collection> collections;
    for (const ModeRegistration& mode : ModeTable()) {
        if (!mode.colors.count) {
            ADD_FAILURE() << mode.id << "'s registration says nothing of its brick colours";
            continue;
        }
        collections.push_back({&mode, static_cast<size_t>(mode.colors.count()),
                               ThemesCollection::Load("Themes/" + (CollectionPrefix + mode.id))});
    }
    return collections;
}

void ForEachTheme(const std::function<void(const Collection&, const ThemePreset&)>& check) {
    for (const Collection& collection : Shipped()) {
        for (const auto& theme : collection.themes.themes) {
            SCOPED_TRACE(collection.mode->id + " " + theme->name);
            check(collection, *theme);
        }
    }
}

// As a brick reads its lists: the index clamped to the list (which the loader refuses empty).
ColorRgba At(const std::vector<ColorRgba>& list, size_t i) {
    return list[std::min(i, list.size() - 1)];
}

bool Labelled(const Collection& collection) {
    return collection.mode->colors.cue != ColorCue::None;
}

TEST(ShippedThemes, EveryRegisteredModeHasACollectionAndEveryCollectionFileAMode) {
    std::set<std::string> expected;
    for (const Collection& collection : Shipped()) {
        EXPECT_EQ(collection.themes.refused, "") << collection.mode->id;
        expected.insert(CollectionPrefix + collection.mode->id + ".json");
    }
    ASSERT_FALSE(expected.empty());
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(Resources::AssetsDirectory()) / "Themes"))
        EXPECT_EQ(expected.count(entry.path().filename().string()), 1u)
            << entry.path() << " belongs to no registered mode";
}

TEST(ShippedThemes, FourToEightThemesTheFirstFreeAndOthersForCoinsAndForAdvertisements) {
    for (const Collection& collection : Shipped()) {
        SCOPED_TRACE(collection.mode->id);
        const auto& themes = collection.themes.themes;
        ASSERT_GE(themes.size(), FewestThemes);
        EXPECT_LE(themes.size(), ThemesCollection::MaxThemes);
        EXPECT_EQ(themes.front()->price.value, 0);
        for (PriceType type : {PriceType::Coins, PriceType::Ads}) {
            EXPECT_TRUE(std::any_of(themes.begin(), themes.end(),
                                    [type](const auto& theme) {
                                        return theme->price.type == type && theme->price.value > 0;
                                    }))
                << "none priced in price type " << static_cast<int>(type);
        }
    }
}

// Its tile shows the title in one or two lines of a tile's width.
TEST(ShippedThemes, EveryThemeHasATitleItsTileHoldsInTwoLinesAtMost) {
    ForEachTheme([](const Collection&, const ThemePreset& theme) {
        EXPECT_FALSE(theme.title.empty());
        for (const std::string& line : TileTitleLines(theme.title))
            EXPECT_LE(line.size(), TileLineCharacters) << line;
    });
}

// A theme is bought by its name: a name shared by two modes would be bought for both.
TEST(ShippedThemes, ThemeNamesAreUniqueAcrossEveryModesCollection) {
    std::set<std::string> names;
    ForEachTheme([&](const Collection&, const ThemePreset& theme) {
        EXPECT_TRUE(names.insert(theme.name).second) << "a second " << theme.name;
    });
}

TEST(ShippedThemes, EveryThemeColoursEveryBrickInPlayAndItsTextsAndLabelsRead) {
    ForEachTheme([](const Collection& collection, const ThemePreset& theme) {
        // The bar's, the scores' and the panels' texts, and the outline of a cell that can take
        // the piece; a primary action's label is the background colour on a plate of the text
        // colour.
        EXPECT_GE(Contrast(theme.text, theme.backgroundColor), Readable);
        EXPECT_GE(Contrast(theme.text, theme.fieldColor), Readable);
        EXPECT_GE(Contrast(theme.text, theme.emptyColor), Readable);
        EXPECT_GE(theme.spriteColors.size(), collection.colors);
        if (!Labelled(collection)) return;
        EXPECT_GE(theme.labelColors.size(), collection.colors);
        for (size_t i = 0; i < collection.colors; ++i)
            EXPECT_GE(Contrast(At(theme.labelColors, i), At(theme.spriteColors, i)), Readable)
                << "colour index " << i;
    });
}

// By lightness, not by hue alone, so that they stay apart under the common colour-vision
// deficiencies.
TEST(ShippedThemes, EveryColourStandsApartFromTheNextOnesItMustBeToldFrom) {
    ForEachTheme([](const Collection& collection, const ThemePreset& theme) {
        const size_t next = static_cast<size_t>(collection.mode->colors.distinctNext);
        for (size_t i = 0; i < collection.colors; ++i) {
            for (size_t j = i + 1; j <= i + next && j < collection.colors; ++j)
                EXPECT_GE(Contrast(At(theme.spriteColors, i), At(theme.spriteColors, j)),
                          Neighbours)
                    << "colour indices " << i << " and " << j;
        }
    });
}

// Besides its colour a brick shows its number in figures, or a picture of its own for each
// colour (the dice's pips, the rings' marks, which only pictures give).
TEST(ShippedThemes, EveryColourABrickCanHaveComesWithANumberOrAPictureOfItsOwn) {
    ForEachTheme([](const Collection& collection, const ThemePreset& theme) {
        const ColorCue cue = collection.mode->colors.cue;
        if (cue == ColorCue::None) return;
        if (theme.label.labelType == LabelType::Text) {
            EXPECT_EQ(cue, ColorCue::Number) << "figures where the mode shows a mark";
            return;
        }
        ASSERT_TRUE(theme.label.collection.has_value());
        const std::vector<std::string>& pictures = theme.label.collection->sprites;
        ASSERT_GE(pictures.size(), collection.colors);
        const auto end = pictures.begin() + static_cast<std::ptrdiff_t>(collection.colors);
        EXPECT_EQ(std::set<std::string>(pictures.begin(), end).size(), collection.colors);
        for (auto picture = pictures.begin(); picture != end; ++picture)
            EXPECT_TRUE(
                std::filesystem::exists(std::filesystem::path(Resources::AssetsDirectory()) /
                                        "sprites" / (*picture + ".svg")))
                << *picture;
    });
}

// The "+N" of a score gain, painted by its template as every theme paints it: an opaque plate,
// so that neither the board nor a brick behind it shows through, and the number on it readable.
TEST(ShippedThemes, AScoreGainsNumberReadsOnItsPlateInEveryTheme) {
    HeadlessDriver driver;
    RegisterGameTemplates();
    const ViewTemplate* effect = Resources::LoadTemplate("ScoreVFX");
    ASSERT_NE(effect, nullptr);
    ViewObject& gain = Instantiate(*effect);
    std::vector<ThemePainter*> painters;
    gain.GetComponentsInChildren(painters, true);
    std::vector<Image*> plates;
    gain.GetComponentsInChildren(plates, true);
    const Text* number = gain.GetComponentInChildren<Text>();
    ASSERT_EQ(plates.size(), 1u);
    ASSERT_NE(number, nullptr);
    ForEachTheme([&](const Collection&, const ThemePreset& theme) {
        for (ThemePainter* painter : painters) painter->UpdateColor(theme);
        const ColorRgba plate = plates.front()->color;
        EXPECT_EQ(plate.a, 1.0f);
        EXPECT_EQ(number->color.a, 1.0f);
        EXPECT_GE(Contrast(number->color, plate), Readable);
    });
}

// For players who see less, and free: an aid is not for sale. A new collection without such a
// theme fails here.
TEST(ShippedThemes, EachCollectionHasOneFreeHighContrastThemeWithStricterContrasts) {
    for (const Collection& collection : Shipped()) {
        SCOPED_TRACE(collection.mode->id);
        std::vector<const ThemePreset*> strict;
        for (const auto& theme : collection.themes.themes)
            if (theme->name.ends_with(HighContrastName)) strict.push_back(theme.get());
        ASSERT_EQ(strict.size(), 1u) << "one theme named ...HighContrast";
        const ThemePreset& theme = *strict.front();
        EXPECT_EQ(theme.price.value, 0);
        EXPECT_GE(Contrast(theme.text, theme.backgroundColor), Strict);
        EXPECT_GE(Contrast(theme.text, theme.fieldColor), Strict);
        EXPECT_GE(Contrast(theme.text, theme.emptyColor), Strict);
        for (size_t i = 0; i < collection.colors; ++i) {
            SCOPED_TRACE(i);
            const ColorRgba brick = At(theme.spriteColors, i);
            EXPECT_GE(Contrast(brick, theme.emptyColor), StrictShape);
            EXPECT_GE(Contrast(brick, theme.fieldColor), StrictShape);
            if (Labelled(collection)) {
                EXPECT_GE(Contrast(At(theme.labelColors, i), brick), Strict);
            }
        }
    }
}

}  // namespace
}  // namespace quorvel
