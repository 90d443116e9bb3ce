// The figure slot under real pointer input: the lift at the press, following the finger every
// frame, and the glides home from wherever the figure is shown.

#include <algorithm>

#include "BlocksModeFixture.h"

namespace quorvel {
namespace {

using BlocksFigureDragTest = BlocksModeFixture;

// The brick drawn lowest on screen.
const Brick& LowestBrick(const FigureController& slot) {
    const Brick* lowest = nullptr;
    for (const auto& brick : slot.bricks)
        if (!lowest || brick->Object().Position().y < lowest->Object().Position().y)
            lowest = brick.Get();
    return *lowest;
}

// Screen pixels between the top of the cells the figure would take and the figure drawn above
// them.
float GapAboveLanding(const FigureController& slot) {
    float landingTop = -1e9f, drawnBottom = 1e9f;
    for (const auto& brick : slot.bricks) {
        const float half = brick->Object().RectSize().y * 0.5f;
        const float scale = brick->Object().WorldMatrix().d;
        landingTop = std::max(landingTop, slot.LandingPoint(*brick).y + half * scale);
        drawnBottom = std::min(drawnBottom, brick->Object().Position().y - half * scale);
    }
    return drawnBottom - landingTop;
}

struct Lift {
    Point2 window;
    float rotation;
    size_t lowestBrick;  // in the slot's list: the lower row first, then the upper row
};

class BlocksLiftTest : public BlocksModeFixture, public ::testing::WithParamInterface<Lift> {};

// Figure 6 is #.. over ###: unturned its lowest bricks are the lower row's, turned half round
// the upper row's single brick is lowest, and it is that brick whose landing cell rides above the
// finger, with the figure just above the cells it would take.
TEST_P(BlocksLiftTest, APressLiftsTheFigureAboveTheFingerWhichItThenFollowsEveryFrame) {
    driver.GetEngine().SetScreenSize(GetParam().window);
    Save({}, {{6, GetParam().rotation, 2}, {0, 0.0f, 1}, {0, 0.0f, 1}});
    Build();
    FigureController& slot = Slot(0);
    const float scale = driver.GetEngine().CanvasScale();
    const float lift = slot.verticalOffset * scale;
    ASSERT_LT(slot.Object().Rect().localScale.x, 1.0f);

    const Point2 press = player.PressPoint(0);
    driver.PointerDown(press);
    driver.RunSeconds(0.2);
    EXPECT_FLOAT_EQ(slot.Object().Rect().localScale.x, 1.0f);
    EXPECT_EQ(&LowestBrick(slot), slot.bricks[GetParam().lowestBrick].Get());
    EXPECT_NEAR(slot.LandingPoint(LowestBrick(slot)).y, press.y + lift, 0.01f);
    EXPECT_NEAR(slot.Object().Position().x, press.x, 0.01f);
    EXPECT_NEAR(GapAboveLanding(slot), slot.landingGap * scale, 0.01f);

    // Every move is followed in its own frame, without easing behind.
    const Point2 cell = Game().CellWorldSize();
    for (int i = 1; i <= 8; ++i) {
        const Point2 finger = press + Point2{cell.x * 0.7f * static_cast<float>(i), cell.y * i};
        driver.PointerMove(finger);
        EXPECT_NEAR(slot.LandingPoint(LowestBrick(slot)).y, finger.y + lift, 0.01f) << i;
        EXPECT_NEAR(slot.Object().Position().x, finger.x, 0.01f) << i;
    }
    driver.PointerUp(press);
}

INSTANTIATE_TEST_SUITE_P(Turns, BlocksLiftTest,
                         ::testing::Values(Lift{{1080, 1920}, 0.0f, 0},
                                           Lift{{1080, 1920}, 180.0f, 3},
                                           Lift{{540, 960}, 180.0f, 3}, Lift{{1280, 720}, 0.0f, 0}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.window.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.window.y)) + "_" +
                                    std::to_string(static_cast<int>(info.param.rotation));
                         });

// One frame of a glide: a tween's first step covers one frame's share of its duration.
constexpr float FirstStep = static_cast<float>(HeadlessDriver::FrameSeconds) / 0.1f;

TEST_F(BlocksFigureDragTest, AReleaseDuringTheLiftGlidesHomeFromWhereTheFigureIsShown) {
    Save({}, {{3, 0.0f, 2}, {0, 0.0f, 1}, {0, 0.0f, 1}});
    Build();
    FigureController& slot = Slot(0);
    const LayoutRect rest = slot.Object().Rect();
    const Point2 press = player.PressPoint(0);
    driver.PointerDown(press);
    driver.PointerMove(press + Point2{0.0f, 300.0f});
    driver.RunFrames(1);
    // Part way up and part grown: what this frame shows.
    const Point2 shown = slot.Object().Rect().anchoredPosition;
    const float shownScale = slot.Object().Rect().localScale.x;
    ASSERT_GT((shown - rest.anchoredPosition).Length(), 50.0f);
    ASSERT_GT(shownScale, rest.localScale.x);
    ASSERT_LT(shownScale, 1.0f);

    driver.PointerUp(press + Point2{0.0f, 300.0f});
    const Point2 first = slot.Object().Rect().anchoredPosition;
    const Point2 expected = Lerp(shown, rest.anchoredPosition, FirstStep);
    EXPECT_NEAR(first.x, expected.x, 0.01f);
    EXPECT_NEAR(first.y, expected.y, 0.01f);
    EXPECT_LT(slot.Object().Rect().localScale.x, shownScale);
    // From there straight home, closer every frame, and it rests at its tray size.
    float distance = (first - rest.anchoredPosition).Length();
    for (int i = 0; i < 8; ++i) {
        driver.Tick();
        const float now = (slot.Object().Rect().anchoredPosition - rest.anchoredPosition).Length();
        EXPECT_LE(now, distance) << i;
        distance = now;
    }
    EXPECT_EQ(slot.Object().Rect().anchoredPosition, rest.anchoredPosition);
    EXPECT_EQ(slot.Object().Rect().localScale, rest.localScale);
    EXPECT_EQ(slot.bricks.size(), 4u);
}

TEST_F(BlocksFigureDragTest, APressDuringTheGlideHomeLiftsTheFigureFromWhereItIsShown) {
    Save({}, {{3, 0.0f, 2}, {0, 0.0f, 1}, {0, 0.0f, 1}});
    Build();
    FigureController& slot = Slot(0);
    const Point2 rest = slot.Object().Rect().anchoredPosition;
    // Carried past the board's left edge and let go there: refused, it glides home.
    player.DragTo(0, player.ReleasePoint(0, player.CellCenter({-2, 5})));
    driver.RunFrames(2);
    const Point2 shown = slot.Object().Rect().anchoredPosition;
    ASSERT_GT((shown - rest).Length(), 200.0f);

    // Caught again where it is now.
    const Point2 press = player.PressPoint(0);
    driver.PointerDown(press);
    const Point2 target = slot.ScreenPointToAnchoredPosition(press);
    const Point2 expected = Lerp(shown, target + Point2{0.0f, slot.verticalOffset}, FirstStep);
    EXPECT_NEAR(slot.Object().Rect().anchoredPosition.x, expected.x, 0.01f);
    EXPECT_NEAR(slot.Object().Rect().anchoredPosition.y, expected.y, 0.01f);
    driver.RunSeconds(0.2);
    EXPECT_NEAR(slot.Object().Rect().anchoredPosition.y, target.y + slot.verticalOffset, 0.01f);
    driver.PointerUp(press);
}

TEST_F(BlocksFigureDragTest, ATurnedFigureKeepsItsBricksUprightAndIsNeverTurnedByThePlayer) {
    Save({}, {{7, 270.0f, 2}, {0, 0.0f, 1}, {0, 0.0f, 1}});
    Build();
    FigureController& slot = Slot(0);
    EXPECT_FLOAT_EQ(slot.Object().Rect().localRotation.EulerAngles().z, 270.0f);
    for (const auto& brick : slot.bricks) {
        const Affine2 m = brick->Object().WorldMatrix();
        EXPECT_NEAR(m.b, 0.0f, 1e-4f);
        EXPECT_GT(m.a, 0.0f);
    }
    // A tap lifts and lets go; the figure comes back as it was turned.
    driver.Tap(player.PressPoint(0));
    driver.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(slot.Object().Rect().localRotation.EulerAngles().z, 270.0f);
    EXPECT_EQ(slot.bricks.size(), 4u);
}

// Each brick's cell relative to the lower-left of the shape, in a fixed order.
std::vector<std::pair<int, int>> Shape(const std::vector<GridCoord>& cells) {
    int minX = cells.front().x, minY = cells.front().y;
    for (GridCoord c : cells) {
        minX = std::min(minX, c.x);
        minY = std::min(minY, c.y);
    }
    std::vector<std::pair<int, int>> shape;
    for (GridCoord c : cells) shape.emplace_back(c.x - minX, c.y - minY);
    std::sort(shape.begin(), shape.end());
    return shape;
}

TEST_F(BlocksFigureDragTest, FiguresAreDealtTurnedAsSaved) {
    using Cells = std::vector<std::pair<int, int>>;
    const Cells across{{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    const Cells upright{{0, 0}, {0, 1}, {0, 2}, {0, 3}};
    const Cells square{{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (float turn : {0.0f, 90.0f, 180.0f, 270.0f}) {
        SCOPED_TRACE(turn);
        // The bar of four lies across or stands upright; the square is the same every way.
        Save({}, {{3, turn, 1}, {5, turn, 2}, {0, turn, 3}});
        Build();
        EXPECT_EQ(Shape(player.FigureShape(0)), turn == 90.0f || turn == 270.0f ? upright : across);
        EXPECT_EQ(Shape(player.FigureShape(1)), square);
    }
}

}  // namespace
}  // namespace quorvel
