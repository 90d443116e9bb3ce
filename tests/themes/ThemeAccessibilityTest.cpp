// Every shipped theme collection file, as players who see less or see colours differently meet
// it: its high-contrast theme has texts and the numbers and marks on bricks at 4.5:1 or more
// against what they stand on, and the shapes told apart by colour (bricks, dice, rings) at 3:1
// or more against the cell and the board around them (a new collection without such a theme
// fails here); and in every theme, colours that tell bricks apart come with a second cue.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ColorContrast.h"
#include "engine/Resources.h"
#include "themes/ThemesCollection.h"

namespace quorvel {
namespace {

using testing::Contrast;

constexpr double Text = 4.5;
constexpr double Shape = 3.0;
constexpr const char* HighContrastName = "HighContrast";

std::vector<std::string> CollectionFiles() {
    std::vector<std::string> stems;
    const std::filesystem::path folder =
        std::filesystem::path(QUORVEL_SOURCE_DIR) / "assets/Themes";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() == ".json" && stem.rfind("ThemesCollection", 0) == 0)
            stems.push_back(stem);
    }
    return stems;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(ThemeAccessibility, EachCollectionHasOneWhoseTextsReadAt4_5AndShapesStandOutAt3) {
    const std::vector<std::string> files = CollectionFiles();
    ASSERT_GE(files.size(), 7u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const ThemesCollection collection = ThemesCollection::Load("Themes/" + file);
        std::vector<const ThemePreset*> strict;
        for (const auto& theme : collection.themes)
            if (EndsWith(theme->name, HighContrastName)) strict.push_back(theme.get());
        ASSERT_EQ(strict.size(), 1u) << "one theme named ...HighContrast";
        const ThemePreset& theme = *strict.front();

        // The bar's, the scores' and the panels' texts and icons; a primary action's label is
        // the background colour on a plate of the text colour.
        EXPECT_GE(Contrast(theme.text, theme.backgroundColor), Text);
        EXPECT_GE(Contrast(theme.text, theme.fieldColor), Text);
        EXPECT_GE(Contrast(theme.text, theme.emptyColor), Text);
        ASSERT_FALSE(theme.spriteColors.empty());
        ASSERT_FALSE(theme.labelColors.empty());
        for (size_t i = 0; i < theme.spriteColors.size(); ++i) {
            SCOPED_TRACE(i);
            const ColorRgba brick = theme.spriteColors[i];
            // Numbers, pips and marks, read with the index clamped as the bricks read them.
            const ColorRgba label = theme.labelColors[std::min(i, theme.labelColors.size() - 1)];
            EXPECT_GE(Contrast(label, brick), Text);
            EXPECT_GE(Contrast(brick, theme.emptyColor), Shape);
            EXPECT_GE(Contrast(brick, theme.fieldColor), Shape);
        }
    }
}

// A number on the brick, or a picture of its own for each colour (the dice's pips, the rings'
// marks). (The block mode's figures come in colours that no rule reads.)
TEST(ThemeAccessibility, EveryColourABrickCanHaveComesWithANumberOrAPictureOfItsOwn) {
    for (const std::string& file : CollectionFiles()) {
        for (const auto& theme : ThemesCollection::Load("Themes/" + file).themes) {
            SCOPED_TRACE(file + " " + theme->name);
            if (theme->label.labelType == LabelType::Text) continue;
            ASSERT_TRUE(theme->label.collection.has_value());
            const std::vector<std::string>& pictures = theme->label.collection->sprites;
            ASSERT_GE(pictures.size(), theme->spriteColors.size());
            const std::set<std::string> distinct(
                pictures.begin(),
                pictures.begin() + static_cast<std::ptrdiff_t>(theme->spriteColors.size()));
            EXPECT_EQ(distinct.size(), theme->spriteColors.size());
            for (const std::string& picture : distinct)
                EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(QUORVEL_SOURCE_DIR) /
                                                    "assets/sprites" / (picture + ".svg")))
                    << picture;
        }
    }
}

}  // namespace
}  // namespace quorvel
