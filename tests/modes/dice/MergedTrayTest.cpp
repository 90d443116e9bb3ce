// The tray piece of the dice mode under real pointer input: dropping, refusing, turning.

#include <cmath>

#include "MergedModeFixture.h"
#include "engine/Input.h"

namespace quorvel {
namespace {

using MergedTrayTest = MergedModeFixture;

float ZDegrees(Rotation r) {
    return r.EulerAngles().z;
}
bool Upright(const ViewObject& object) {
    // The world transform's x axis points right when nothing turns the die on screen.
    Affine2 m = object.WorldMatrix();
    return std::abs(m.b) < 1e-3f && m.a > 0.0f;
}

TEST_F(MergedTrayTest, APairDroppedOnFreeCellsStaysThereAndTheTrayIsDealtAgain) {
    Save({{{0, 0}, 6}}, {2, 5});
    Build();
    ASSERT_EQ(TrayNumbers(), (std::vector<int>{2, 5}));
    const LayoutRect rest = Tray().Object().Rect();
    DropAndSettle(1, 2);

    EXPECT_EQ(At(1, 2), 2);
    EXPECT_EQ(At(2, 2), 5);
    EXPECT_EQ(At(0, 0), 6);
    EXPECT_TRUE(Upright(Game().BrickAt({1, 2})->Object()));
    EXPECT_FALSE(Tray().bricks.empty());
    // The new piece rests where the old one rested, unturned and at the tray's size.
    EXPECT_EQ(Tray().Object().Rect().anchoredPosition, rest.anchoredPosition);
    EXPECT_EQ(Tray().Object().Rect().localRotation, Rotation::Identity());
    EXPECT_EQ(Tray().Object().Rect().localScale, rest.localScale);
    EXPECT_LT(rest.localScale.x, 1.0f);
}

struct Refusal {
    const char* name;
    GridCoord firstDie;
    bool overTheBoard;  // shown as refused on its way back, rather than simply put back
};

class MergedTrayRefusalTest : public MergedModeFixture,
                              public ::testing::WithParamInterface<Refusal> {};

TEST_P(MergedTrayRefusalTest, ADropThatDoesNotFitGlidesBackAndPlacesNothing) {
    // The pair's second die would cover the occupied (3, 3) or leave the board.
    Save({{{3, 3}, 4}}, {1, 2});
    Build();
    const LayoutRect rest = Tray().Object().Rect();
    player.DropOn(GetParam().firstDie);
    EXPECT_EQ(Tray().ShowsRefusal(), GetParam().overTheBoard);
    EXPECT_EQ(Tray().bricks[0]->sprite->tint,
              (GetParam().overTheBoard ? DragPiece::RefusedTint : ColorRgba{1, 1, 1, 1}));

    EXPECT_EQ(Tray().bricks.size(), 2u);
    EXPECT_EQ(Game().FieldNumbers(), Flat({{{3, 3}, 4}}));
    driver.RunSeconds(0.1);
    EXPECT_EQ(Tray().Object().Rect().anchoredPosition, rest.anchoredPosition);
    EXPECT_EQ(Tray().Object().Rect().localScale, rest.localScale);
    driver.RunSeconds(DragPiece::RefusedSeconds);
    EXPECT_FALSE(Tray().ShowsRefusal());
    // Still the same piece, still playable.
    DropAndSettle(0, 0);
    EXPECT_EQ(At(0, 0), 1);
    EXPECT_EQ(At(1, 0), 2);
}

INSTANTIATE_TEST_SUITE_P(Drops, MergedTrayRefusalTest,
                         ::testing::Values(Refusal{"OneDieOnAnOccupiedCell", {2, 3}, true},
                                           Refusal{"FirstDieOnAnOccupiedCell", {3, 3}, true},
                                           Refusal{"PastTheRightEdge", {4, 1}, true},
                                           Refusal{"BelowTheBoard", {1, -1}, false},
                                           Refusal{"AboveTheBoard", {1, 5}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MergedTrayTest, ATapTurnsThePairAQuarterTurnClockwiseWithUprightDice) {
    Save({}, {3, 6});
    Build();
    driver.Tap(player.TrayPoint());
    EXPECT_TRUE(Tray().IsAnimating());
    driver.RunSeconds(0.15);

    EXPECT_FALSE(Tray().IsAnimating());
    EXPECT_FLOAT_EQ(ZDegrees(Tray().Object().Rect().localRotation), 270.0f);
    const ViewObject& first = Tray().bricks[0]->Object();
    const ViewObject& second = Tray().bricks[1]->Object();
    EXPECT_NEAR(first.Position().x, second.Position().x, 0.01f);
    EXPECT_GT(first.Position().y, second.Position().y);
    EXPECT_TRUE(Upright(first));
    EXPECT_TRUE(Upright(second));
    EXPECT_EQ(player.PieceShape(), (std::vector<GridCoord>{{0, 0}, {0, -1}}));
}

TEST_F(MergedTrayTest, TheGapBetweenThePairTakesAPressOnlyWhileThePieceRests) {
    Save({{{2, 4}, 4}}, {3, 6});
    Build();
    // The piece's centre lies between its two dice.
    auto gapTakesPresses = [&] {
        return Raycast(driver.GetEngine().Canvas(), Tray().Object().Position()) == &Tray().Object();
    };
    EXPECT_TRUE(gapTakesPresses());
    driver.Tap(Tray().Object().Position());
    EXPECT_TRUE(Tray().IsAnimating());
    driver.RunSeconds(0.2);

    // Refused, the piece glides back across the board; its invisible plate must not take the
    // taps meant for the dice it passes over.
    player.DropOn({2, 4});
    driver.Tick();
    ASSERT_TRUE(Tray().IsMoving());
    EXPECT_FALSE(gapTakesPresses());
    ASSERT_TRUE(player.WaitUntilReady());
    EXPECT_TRUE(gapTakesPresses());
}

TEST_F(MergedTrayTest, ASecondTapWithinTheTurnIsIgnored) {
    Save({}, {3, 6});
    Build();
    driver.Tap(player.TrayPoint());
    driver.RunSeconds(0.05);
    driver.Tap(player.TrayPoint());
    driver.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(ZDegrees(Tray().Object().Rect().localRotation), 270.0f);

    // After the turn a tap turns again.
    driver.Tap(player.TrayPoint());
    driver.RunSeconds(0.2);
    EXPECT_FLOAT_EQ(ZDegrees(Tray().Object().Rect().localRotation), 180.0f);
}

// The pair rides above the cells it would land on, which come above the finger: the finger
// hides neither, and the pair does not hide the ghosts on those cells.
TEST_F(MergedTrayTest, ATurnedPairIsLiftedSoItsLandingCellsAndThenThePairRideAboveTheFinger) {
    Save({}, {3, 6});
    Build();
    player.Turn();
    const Point2 press = player.TrayPoint();
    driver.PointerDown(press);
    const Point2 finger{540.0f, 900.0f};
    driver.PointerMove(finger);
    driver.RunSeconds(0.2);
    const Brick& upper = *Tray().bricks[0];
    const Brick& lower = *Tray().bricks[1];
    const Point2 landing = Tray().LandingPoint(lower);
    EXPECT_NEAR(landing.y, finger.y + Tray().verticalOffset, 0.01f);
    EXPECT_NEAR(landing.x, finger.x, 0.01f);
    EXPECT_NEAR(lower.Object().Position().x, finger.x, 0.01f);
    // At the reference size a layout unit is a pixel.
    const float half = lower.Object().RectSize().y * 0.5f;
    EXPECT_NEAR((lower.Object().Position().y - half) - (Tray().LandingPoint(upper).y + half),
                Tray().landingGap, 0.01f);
    EXPECT_FLOAT_EQ(Tray().Object().Rect().localScale.x, 1.0f);
    driver.PointerUp(finger);
}

TEST_F(MergedTrayTest, ATurnCutShortByADropFinishesBeforeTheDropIsJudged) {
    Save({}, {3, 6});
    Build();
    const Point2 press = player.TrayPoint();
    driver.Tap(press);
    ASSERT_TRUE(Tray().IsAnimating());
    // Picked up at once and released over the board while the 0.15 s turn still runs.
    Input& input = driver.GetEngine().GetInput();
    input.QueuePointerDown(press);
    input.QueuePointerMove(press + Point2{0.0f, 40.0f});
    driver.Tick();
    const float dieOffset = Tray().bricks[1]->Object().Rect().anchoredPosition.x;
    const Point2 target =
        player.CellCenter({2, 3}) - Point2{0.0f, dieOffset + Tray().verticalOffset};
    driver.PointerMove(target);
    driver.RunFrames(4);
    ASSERT_TRUE(Tray().IsAnimating());
    driver.PointerUp(target);
    ASSERT_TRUE(player.WaitUntilReady());

    // Wherever the pair landed, it stands one die above the other (never diagonally), in its
    // turned order, and both dice are upright.
    std::vector<GridCoord> cells;
    for (int x = 0; x < Size; ++x)
        for (int y = 0; y < Size; ++y)
            if (At(x, y)) cells.push_back({x, y});
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].x, cells[1].x);
    EXPECT_EQ(cells[1].y - cells[0].y, 1);
    EXPECT_EQ(At(cells[1].x, cells[1].y), 3);
    EXPECT_EQ(At(cells[0].x, cells[0].y), 6);
    driver.RunSeconds(0.3);
    for (GridCoord c : cells) EXPECT_TRUE(Upright(Game().BrickAt(c)->Object()));
    // The next piece rests upright and takes taps.
    EXPECT_FALSE(Tray().IsAnimating());
    EXPECT_EQ(Tray().Object().Rect().localRotation, Rotation::Identity());
}

TEST_F(MergedTrayTest, ATurnCutShortByARefusedDropLeavesThePieceTurnedAndTappable) {
    Save({}, {3, 6});
    Build();
    const Point2 press = player.TrayPoint();
    driver.Tap(press);
    driver.PointerDown(press);
    driver.PointerMove(press + Point2{300.0f, -200.0f});
    driver.PointerUp(press + Point2{300.0f, -200.0f});
    driver.RunSeconds(0.2);

    EXPECT_FALSE(Tray().IsAnimating());
    EXPECT_FLOAT_EQ(ZDegrees(Tray().Object().Rect().localRotation), 270.0f);
    EXPECT_TRUE(Upright(Tray().bricks[0]->Object()));
    player.Turn();
    EXPECT_FLOAT_EQ(ZDegrees(Tray().Object().Rect().localRotation), 180.0f);
}

TEST_F(MergedTrayTest, ResetPositionRestsTheEmptiedPieceUprightAfterAnInterruptedTurn) {
    Save({}, {3, 6});
    Build();
    const Point2 rest = Tray().Object().Rect().anchoredPosition;
    const Point2 press = player.TrayPoint();
    driver.Tap(press);
    driver.PointerDown(press);
    driver.PointerMove(press + Point2{600.0f, 0.0f});
    driver.PointerUp(press + Point2{600.0f, 0.0f});
    Tray().ResetPosition();
    driver.RunSeconds(0.3);
    EXPECT_EQ(Tray().Object().Rect().localRotation, Rotation::Identity());
    EXPECT_EQ(Tray().Object().Rect().anchoredPosition, rest);
    EXPECT_FALSE(Tray().IsAnimating());
}

TEST_F(MergedTrayTest, APairOfTheStillSmallPieceOverOneCellTakesTwoNeighbouringCells) {
    // Released before the pick-up scale has grown, both dice of the pair can lie inside one
    // cell; the pair still lands as one piece, on that cell and its neighbour.
    Save({}, {3, 6});
    Build();
    NextBrickController& tray = Tray();
    const Point2 centre = player.CellCenter({2, 2});
    const Point2 parentCentre = tray.Object().Parent()->Position();
    // Where a finger's piece lands over the cell: its rise above it.
    tray.Object().Rect().anchoredPosition =
        centre - parentCentre + Point2{0.0f, tray.LandingRise()};
    tray.Object().Rect().localScale = {0.85f, 0.85f, 1.0f};
    ASSERT_EQ(Game().BrickPositionToCoords(tray.LandingPoint(*tray.bricks[0]), {0.5f, 0.5f}),
              Game().BrickPositionToCoords(tray.LandingPoint(*tray.bricks[1]), {0.5f, 0.5f}));
    Game().OnNextBrickPointerUp(tray);
    EXPECT_TRUE(tray.bricks.empty());
    EXPECT_EQ(Game().FieldNumbers(), Flat({{{2, 2}, 3}, {{3, 2}, 6}}));
}

TEST_F(MergedTrayTest, BrickPositionToCoordsMapsThePivotPointToItsCell) {
    Save({}, {1});
    Build();
    const Point2 c0 = Game().fieldTransform->GetWorldCorners()[0];
    struct Case {
        Point2 offset;  // from the board's lower-left corner, in cells
        GridCoord cell;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, {0, 0}}, {{4.5f, 4.5f}, {4, 4}},   {{1.9f, 3.1f}, {1, 3}},
        {{1.0f, 1.0f}, {0, 0}},  // on a corner, halves round to even
        {{2.0f, 4.0f}, {2, 4}}, {{-0.2f, 0.5f}, {-1, 0}}, {{5.3f, 2.5f}, {5, 2}},
    };
    for (const Case& c : cases) {
        Point2 world = c0 + Scale(c.offset, Game().CellWorldSize());
        EXPECT_EQ(Game().BrickPositionToCoords(world, {0.5f, 0.5f}), c.cell)
            << c.offset.x << ", " << c.offset.y;
    }
}

}  // namespace
}  // namespace quorvel
