/*
 * Checks the path from a LayoutRect to world corners, and from the window size to the canvas
 * scale. The anchor cases and the nesting tests place children in a parent of known size at the
 * origin, so the expected corners can be worked out by hand. The scaling tests make their own
 * drivers with other window sizes and compare the engine's scale factor and canvas size.
 */
#include <gtest/gtest.h>

#include "backends/headless/HeadlessDriver.h"
#include "engine/Engine.h"

namespace quorvel {
namespace {

void ExpectNear(Point2 actual, Point2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// A 1000 × 500 parent with its pivot at the lower-left, placed at the canvas origin.
struct LayoutTest : ::testing::Test {
    // At this window size the canvas scale is 1, so world positions below can be written in layout
    // units.
    HeadlessDriver driver{{1080.0f, 1920.0f}};
    ViewObject& parent =
        Instantiate({"Parent",
                     [] {
                         LayoutRect r = LayoutRect::Point({0, 0}, {0, 0}, {1000, 500});
                         // A Point rect has its pivot in the middle; without this line the parent
                         // would be centred on the origin and the expected corners would shift by
                         // (-500, -250).
                         r.pivot = {0, 0};
                         return r;
                     }(),
                     nullptr});
};

struct AnchorCase {
    const char* name;
    LayoutRect rect;
    Point2 size;
    Point2 worldLowerLeft;
};

class AnchorTest : public LayoutTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorTest, SizeAndCorners) {
    ViewObject& child = parent.CreateChild("Child", GetParam().rect);
    ExpectNear(child.RectSize(), GetParam().size);
    // Corner 0 is the lower-left and corner 2 the one diagonally opposite, so together they fix
    // both place and extent.
    ExpectNear(child.GetWorldCorners()[0], GetParam().worldLowerLeft);
    ExpectNear(child.GetWorldCorners()[2], GetParam().worldLowerLeft + GetParam().size);
}

LayoutRect WithPivot(LayoutRect r, Point2 pivot) {
    r.pivot = pivot;
    return r;
}

// The lower-left corner is parent size × anchor + offset - pivot × size. Centred: (500, 250) -
// (50, 25) = (450, 225). Upper right: (1000, 500) - (5, 5) - (100, 50) = (895, 445). With
// stretched anchors the insets come off the parent's size: 1000 - 10 - 30 = 960 wide and 500 - 20
// - 40 = 440 high.
INSTANTIATE_TEST_SUITE_P(
    Layout, AnchorTest,
    ::testing::Values(AnchorCase{"CentredPoint",
                                 LayoutRect::Point({0.5f, 0.5f}, {0, 0}, {100, 50}),
                                 {100, 50},
                                 {450, 225}},
                      AnchorCase{"LowerLeftPointPivotZero",
                                 WithPivot(LayoutRect::Point({0, 0}, {10, 20}, {100, 50}), {0, 0}),
                                 {100, 50},
                                 {10, 20}},
                      AnchorCase{"UpperRightPointPivotOne",
                                 WithPivot(LayoutRect::Point({1, 1}, {-5, -5}, {100, 50}), {1, 1}),
                                 {100, 50},
                                 {895, 445}},
                      AnchorCase{"StretchWithInsets",
                                 LayoutRect::Stretch({10, 20}, {30, 40}),
                                 {960, 440},
                                 {10, 20}},
                      AnchorCase{"HorizontalStretchBand",
                                 [] {
                                     LayoutRect r;
                                     r.anchorMin = {0, 1};
                                     r.anchorMax = {1, 1};
                                     r.pivot = {0.5f, 1};
                                     // Added to the span between the anchors: 1000 + 0 wide, 0 +
                                     // 80 high. The pivot at the top edge then hangs the band from
                                     // y = 500 down to 420.
                                     r.sizeDelta = {0, 80};
                                     return r;
                                 }(),
                                 {1000, 80},
                                 {0, 420}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, NestedRotatedAndScaledParents) {
    // A 200 × 200 box centred in the parent, turned 90° and scaled 2×; its child sits 50 units
    // right of the box's centre in the box's own space.
    ViewObject& box = parent.CreateChild("Box", LayoutRect::Point({0.5f, 0.5f}, {}, {200, 200}));
    box.Rect().localRotation = Rotation::FromEulerZ(90.0f);
    box.Rect().localScale = {2.0f, 2.0f, 1.0f};
    ViewObject& child =
        box.CreateChild("Child", LayoutRect::Point({0.5f, 0.5f}, {50, 0}, {20, 10}));
    ExpectNear(box.Position(), {500, 250});
    // 50 × 2 = 100 units, turned to point up.
    ExpectNear(child.Position(), {500, 350});
    auto corners = child.GetWorldCorners();
    // The child's lower-left (-10, -5) becomes, scaled and turned, (+10, -20) from its pivot.
    ExpectNear(corners[0], {510, 330});
    // The upper-right (10, 5) is scaled to (20, 10) and turned to (-10, 20), which added to (500,
    // 350) gives this corner.
    ExpectNear(corners[2], {490, 370});
}

TEST_F(LayoutTest, ScreenToLocalRoundTripAndSetPosition) {
    ViewObject& box = parent.CreateChild("Box", LayoutRect::Point({0.5f, 0.5f}, {}, {200, 200}));
    box.Rect().localRotation = Rotation::FromEulerZ(30.0f);
    // Unequal scales combined with a turn do not commute, so an inverse that undid them in the
    // wrong order would miss the points below.
    box.Rect().localScale = {1.5f, 0.5f, 1.0f};
    for (Point2 local : {Point2{0, 0}, Point2{37, -12}, Point2{-100, 100}}) {
        Point2 screen = box.WorldMatrix().Apply(local);
        ExpectNear(ScreenPointToLocalPointInRectangle(box, screen), local);
    }
    ViewObject& child = box.CreateChild("Child", LayoutRect::Point({0, 0}, {}, {10, 10}));
    // The target is a world position, so it has to be brought back through the box's turn and
    // scale, and the child's anchor in the box's corner allowed for.
    child.SetPosition({123, 321});
    ExpectNear(child.Position(), {123, 321});
}

TEST(CanvasScaling, ReferenceUnitsFitTheWindow) {
    struct Case {
        Point2 window;
        float factor;
        Point2 canvasSize;
    };
    // The factor is the smaller of window / reference per axis, so the whole reference area fits.
    // For 1080 × 1080 that is min(1080 / 1080, 1080 / 1920) = 0.5625, and the canvas grows to 1080
    // / 0.5625 = 1920 units both ways.
    for (Case c : {Case{{540, 960}, 0.5f, {1080, 1920}}, Case{{1080, 1080}, 0.5625f, {1920, 1920}},
                   Case{{2160, 3840}, 2.0f, {1080, 1920}}}) {
        HeadlessDriver driver(c.window);
        Engine& engine = driver.GetEngine();
        EXPECT_FLOAT_EQ(engine.CanvasScale(), c.factor);
        ExpectNear(engine.Canvas().RectSize(), c.canvasSize);
        ViewObject& full = Instantiate({"Full", LayoutRect::Stretch(), nullptr});
        ExpectNear(full.GetWorldCorners()[0], {0, 0});
        // World corners are in window pixels: in the square case 1920 units × 0.5625 = 1080.
        ExpectNear(full.GetWorldCorners()[2], c.window);
    }
}

// A scene that arranges itself for a wide window asks for the units of that arrangement; the
// canvas follows at once, and on every later resize.
TEST(CanvasScaling, TheScenesReferenceSizeIsWhatFitsTheWindow) {
    HeadlessDriver driver({1280, 720});
    Engine& engine = driver.GetEngine();
    engine.SetReferenceSize({2200, 1280});
    // Height decides here: 720 / 1280 = 0.5625 is below 1280 / 2200, about 0.58.
    EXPECT_FLOAT_EQ(engine.CanvasScale(), 720.0f / 1280.0f);
    ExpectNear(engine.Canvas().RectSize(), {1280.0f * 1280.0f / 720.0f, 1280});
    engine.SetScreenSize({1100, 1280});
    // Now width decides: 1100 / 2200 = 0.5 against 1280 / 1280 = 1. The reference size set before
    // the resize still applies.
    EXPECT_FLOAT_EQ(engine.CanvasScale(), 0.5f);
    ExpectNear(engine.Canvas().RectSize(), {2200, 2560});
}

}  // namespace
}  // namespace quorvel
