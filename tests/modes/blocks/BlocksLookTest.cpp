// What the block mode shows: its theme collection (enough colours that can be told apart, and
// readable marks on every brick) and its layout in the main scene's column at every window
// shape (inside the window, nothing over anything else, pieces big enough for a finger).

#include <algorithm>
#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "BlocksModeFixture.h"
#include "platform/Resources.h"
#include "themes/ThemesCollection.h"

namespace quorvel {
namespace {

// Relative luminance as WCAG defines it, from 0 for black to 1 for white. Channels are expected in
// 0 to 1, and alpha is ignored, so the result holds for opaque colours.
double Luminance(ColorRgba c) {
    auto channel = [](float v) {
        // Undoes the sRGB curve before weighting, with a straight piece near black. A channel of
        // 0.5 becomes about 0.21, not 0.5.
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double Contrast(ColorRgba a, ColorRgba b) {
    const double la = Luminance(a), lb = Luminance(b);
    // Ordering the two luminances makes the argument order irrelevant and the ratio at least 1.
    // The added 0.05 keeps black from dividing by zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(BlocksThemes, EveryThemeHasEnoughBricksThatCanBeToldApartAndReadablePlates) {
    const ThemesCollection collection = ThemesCollection::Load("Themes/ThemesCollectionBlocks");
    const int colors = Resources::LoadJson("templates/Blocks")->at("maxColorIndex").get<int>();
    // Besides setting the lower limit, this stops the test before front() is called on an empty
    // list.
    ASSERT_GE(collection.themes.size(), 4u);
    ASSERT_LE(collection.themes.size(), 8u);
    EXPECT_EQ(collection.themes.front()->price.value, 0);
    // Collected over the whole collection and checked after the loop: one theme of each kind is
    // enough, whichever it is.
    bool coins = false, ads = false, highContrast = false;
    for (const auto& theme : collection.themes) {
        SCOPED_TRACE(theme->name);
        coins = coins || (theme->price.type == PriceType::Coins && theme->price.value > 0);
        ads = ads || (theme->price.type == PriceType::Ads && theme->price.value > 0);
        highContrast = highContrast || theme->name == "HighContrast";
        // These are assertions, not expectations, because the loop below indexes both lists up to
        // colors - 1.
        ASSERT_GE(theme->spriteColors.size(), static_cast<size_t>(colors));
        ASSERT_GE(theme->labelColors.size(), static_cast<size_t>(colors));
        for (int i = 0; i < colors; ++i) {
            const ColorRgba brick = theme->spriteColors[static_cast<size_t>(i)];
            EXPECT_GE(Contrast(theme->labelColors[static_cast<size_t>(i)], brick), 4.5) << i;
            // A brick stands out from the empty cells around it.
            EXPECT_GE(Contrast(brick, theme->emptyColor), 1.4) << i;
            // Neighbouring colours differ in lightness, not only in hue.
            if (i + 1 < colors) {
                // Compares consecutive indices only: 0 with 1, 1 with 2 and so on. Colours further
                // apart in the list, the first and last included, may be equally light. The guard
                // keeps the last index from reading one past the range.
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

struct Box {
    Point2 min, max;
    bool Overlaps(const Box& o) const {
        // Strict comparisons let boxes share an edge: spans 0 to 10 and 10 to 20 do not overlap.
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    Point2 Size() const { return max - min; }
};

Box BoxOf(const ViewObject& object) {
    const auto corners = object.GetWorldCorners();
    // Starting from a real corner avoids placeholder extremes. Taking the minimum and maximum over
    // the corners gives the enclosing upright box even when the object is turned, and that box is
    // then larger than the object.
    Box box{corners[0], corners[0]};
    for (Point2 c : corners) {
        box.min = {std::min(box.min.x, c.x), std::min(box.min.y, c.y)};
        box.max = {std::max(box.max.x, c.x), std::max(box.max.y, c.y)};
    }
    return box;
}

class BlocksLayoutTest : public BlocksModeFixture, public ::testing::WithParamInterface<Point2> {};

TEST_P(BlocksLayoutTest, TheBoardAndTheTrayFitTheWindowBesideTheScoresAndTheCarousel) {
    const Point2 window = GetParam();
    // The window size and the saved tray are set before Build, which loads the scene and reads the
    // saved state.
    driver.GetEngine().SetScreenSize(window);
    Save({}, {{3, 0.0f, 1}, {5, 0.0f, 2}, {0, 0.0f, 3}});
    Build();
    const Box screen{{0, 0}, window};
    auto inside = [&screen](const Box& b) {
        // Half a unit of slack on each side absorbs rounding in the layout.
        return b.min.x >= screen.min.x - 0.5f && b.min.y >= screen.min.y - 0.5f &&
               b.max.x <= screen.max.x + 0.5f && b.max.y <= screen.max.y + 0.5f;
    };
    const Box board = BoxOf(*Game().Object().FindChild("FieldBackground"));
    EXPECT_TRUE(inside(board));
    std::vector<Box> others;
    for (const char* name : {main_scene::ScoreLabel, main_scene::BestLabel, main_scene::Previous,
                             main_scene::Next, main_scene::Restart}) {
        ViewObject* object = Scene::Find(name);
        ASSERT_NE(object, nullptr) << name;
        // Kept for the slot checks below. These boxes are tested against the board and the slots,
        // but not against each other or the window.
        others.push_back(BoxOf(*object));
        EXPECT_FALSE(board.Overlaps(others.back())) << name;
    }
    // A finger's 48 dp: about a 22nd of the window's short side.
    const float finger = std::min(window.x, window.y) / 22.0f;
    std::vector<Box> slots;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Box slot = BoxOf(Slot(i).Object());
        EXPECT_TRUE(inside(slot));
        EXPECT_FALSE(slot.Overlaps(board));
        for (const Box& other : others) EXPECT_FALSE(slot.Overlaps(other));
        // Each slot is added only after its own checks, so it is never compared with itself and
        // each pair is tested once: 1 with 0, then 2 with 0 and 1.
        for (const Box& earlier : slots) EXPECT_FALSE(slot.Overlaps(earlier));
        // The shorter side decides. In a 1280x720 window it must be at least 720 / 22, about 32.7.
        EXPECT_GE(std::min(slot.Size().x, slot.Size().y), finger);
        slots.push_back(slot);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, BlocksLayoutTest,
                         ::testing::Values(Point2{540, 960}, Point2{1080, 1920}, Point2{540, 1170},
                                           Point2{1280, 720}, Point2{1920, 1080}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and the cast to int avoids the decimal point that to_string
                             // would write for a float.
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
}  // namespace quorvel
