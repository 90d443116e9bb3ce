// Placing figures through pointer input: the cells a drop takes at every window size, refused
// drops, line clears and their points, dealing and the end of a game.

#include <algorithm>
#include <cmath>

#include "BlocksModeFixture.h"
#include "DrawnOver.h"
#include "board/PlacementPreview.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/ReducedMotion.h"

namespace quorvel {
namespace {

using BlocksPlacementTest = BlocksModeFixture;

// Longer than the clear, the floating points and a coin take.
double ScoreEffectSecondsOrMore() {
    return std::max({static_cast<double>(BaseGameController::ScoreEffectSeconds),
                     static_cast<double>(BaseGameController::CoinEffectSeconds),
                     static_cast<double>(NumberedBrick::AnimationSeconds)}) +
           0.2;
}

std::vector<GridCoord> Sorted(std::vector<GridCoord> cells) {
    std::sort(cells.begin(), cells.end(),
              [](GridCoord a, GridCoord b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return cells;
}

// The cells of `after` that `before` did not hold.
std::vector<GridCoord> NewCells(const BlocksModeFixture::Board& before,
                                const BlocksModeFixture::Board& after) {
    std::vector<GridCoord> cells;
    for (auto& [cell, color] : after)
        if (!before.count(cell)) cells.push_back({cell.first, cell.second});
    return Sorted(cells);
}

TEST_F(BlocksPlacementTest, ADroppedFigureTakesItsCellsAndAPointPerBrickAndItsSlotStaysEmpty) {
    // Figure 6 is #.. over ###; its first brick is the lower row's left one.
    const Board board{{{0, 0}, 2}, {{9, 9}, 4}};
    Save(board, {{6, 0.0f, 3}, {5, 0.0f, 1}, {0, 90.0f, 0}}, 10, 40);
    Build();
    DropAndSettle(0, {4, 4});

    Board expected = board;
    for (auto cell : {std::pair{4, 4}, {5, 4}, {6, 4}, {4, 5}}) expected[cell] = 3;
    EXPECT_EQ(Live(), expected);
    EXPECT_EQ(State().Score(), 14);
    EXPECT_TRUE(Slot(0).bricks.empty());
    EXPECT_EQ(Slot(1).bricks.size(), 4u);
    EXPECT_EQ(Game().figures, (std::vector<int>{-1, 5, 0}));
    // The placed bricks stand upright in their cells, at full size.
    const ViewObject& placed = Game().BrickAt({4, 5})->Object();
    EXPECT_EQ(placed.Rect().localRotation, Rotation::Identity());
    EXPECT_NEAR(placed.Position().x, player.CellCenter({4, 5}).x, 0.01f);
    EXPECT_NEAR(placed.Position().y, player.CellCenter({4, 5}).y, 0.01f);

    auto stored = Stored();
    EXPECT_EQ(stored->GetField(), Flat(expected));
    EXPECT_EQ(stored->GetFigures(), (std::vector<int>{-1, 5, 0}));
    EXPECT_EQ(stored->GetFigureRotations(), (std::vector<float>{0.0f, 0.0f, 90.0f}));
    EXPECT_EQ(stored->GetFigureIndexes(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(stored->Score(), 14);
    EXPECT_EQ(stored->TopScore(), 40);
}

struct Drop {
    Point2 window;
    Point2 offset;  // of the release from the first brick's cell centre, in cells
};

class BlocksDropMappingTest : public BlocksModeFixture,
                              public ::testing::WithParamInterface<Drop> {};

// The figure goes where it is shown: released with its first brick anywhere within a third of
// a cell of a cell's centre, at any window size, it takes that cell and the figure's shape
// from there.
TEST_P(BlocksDropMappingTest, AFigureTakesTheCellsItIsReleasedOver) {
    driver.GetEngine().SetScreenSize(GetParam().window);
    struct Case {
        float rotation;
        std::vector<GridCoord> cells;  // with the first brick on (4, 4)
    };
    // Figure 6 (#.. over ###) unturned and turned a quarter counter-clockwise.
    const Case cases[] = {{0.0f, {{4, 4}, {5, 4}, {6, 4}, {4, 5}}},
                          {90.0f, {{3, 4}, {4, 4}, {4, 5}, {4, 6}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        Save({}, {{6, c.rotation, 2}, {0, 0.0f, 1}, {0, 0.0f, 1}});
        Build();
        const Point2 cell = Game().CellWorldSize();
        const Point2 target = player.CellCenter({4, 4}) + Scale(GetParam().offset, cell);
        player.DragTo(0, player.ReleasePoint(0, target));
        EXPECT_EQ(NewCells({}, Live()), Sorted(c.cells));
        EXPECT_TRUE(Slot(0).bricks.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    WindowsAndOffsets, BlocksDropMappingTest,
    ::testing::Values(Drop{{540, 960}, {0, 0}}, Drop{{540, 960}, {0.33f, 0}},
                      Drop{{540, 960}, {-0.33f, 0.33f}}, Drop{{1080, 1920}, {0, 0}},
                      Drop{{1080, 1920}, {0.33f, -0.33f}}, Drop{{1080, 1920}, {0, 0.33f}},
                      Drop{{1280, 720}, {0, 0}}, Drop{{1280, 720}, {-0.33f, -0.33f}},
                      Drop{{1280, 720}, {0.33f, 0.33f}}, Drop{{540, 1170}, {0.33f, 0}}),
    [](const auto& info) {
        auto name = [](float v) {
            return std::string(v == 0.0f ? "0" : v > 0 ? "PThird" : "MThird");
        };
        const Drop& d = info.param;
        return std::to_string(static_cast<int>(d.window.x)) + "x" +
               std::to_string(static_cast<int>(d.window.y)) + "_" + name(d.offset.x) + "_" +
               name(d.offset.y);
    });

// Bricks rounded to their cells one by one would tear a figure apart where its bricks lie on
// cell borders (halves round to even: 3.5 and 4.5 go to 4 and 4, 4.5 and 5.5 to 4 and 6), and
// while it is still small from the tray; a drop always keeps the figure's shape.
TEST_F(BlocksPlacementTest, ADropOnCellBordersOrOfAStillSmallFigureKeepsTheShape) {
    for (float border : {0.5f, -0.5f}) {
        SCOPED_TRACE(border);
        Save({}, {{3, 0.0f, 2}, {0, 0.0f, 1}, {0, 0.0f, 1}});
        Build();
        const Point2 target =
            player.CellCenter({3, 4}) + Point2{border * Game().CellWorldSize().x, 0.0f};
        player.DragTo(0, player.ReleasePoint(0, target));
        const std::vector<GridCoord> cells = NewCells({}, Live());
        ASSERT_EQ(cells.size(), 4u);
        for (size_t i = 1; i < cells.size(); ++i)
            EXPECT_EQ(cells[i], (GridCoord{cells[0].x + static_cast<int>(i), 4}));
    }

    // With time stopped the figure stays at tray scale (its bricks closer than cells) while it
    // follows the finger onto the board.
    Save({}, {{3, 0.0f, 2}, {0, 0.0f, 1}, {0, 0.0f, 1}});
    Build();
    Engine& engine = driver.GetEngine();
    engine.HoldTime("test", true);
    const Point2 from = player.PressPoint(0);
    const Point2 to = player.CellCenter({3, 4});
    driver.PointerDown(from);
    for (int i = 1; i <= 10; ++i) driver.PointerMove(Lerp(from, to, i / 10.0f));
    ASSERT_LT(Slot(0).Object().Rect().localScale.x, 0.9f);
    driver.PointerUp(to);
    engine.HoldTime("test", false);
    const std::vector<GridCoord> cells = NewCells({}, Live());
    ASSERT_EQ(cells.size(), 4u);
    for (size_t i = 1; i < cells.size(); ++i)
        EXPECT_EQ(cells[i], (GridCoord{cells[0].x + static_cast<int>(i), cells[0].y}));
}

struct Refusal {
    const char* name;
    GridCoord firstBrick;
};

class BlocksRefusalTest : public BlocksModeFixture,
                          public ::testing::WithParamInterface<Refusal> {};

TEST_P(BlocksRefusalTest, ADropThatDoesNotFitPlacesNothingAndTheFigureGlidesHome) {
    // The square (figure 5) with its first brick on the given cell; (6, 6) is taken.
    const Board board{{{6, 6}, 4}};
    Save(board, {{5, 0.0f, 2}, {0, 0.0f, 1}, {1, 0.0f, 3}}, 7);
    Build();
    const std::string before = PrefStore::Current().GetString(Id);
    const LayoutRect rest = Slot(0).Object().Rect();
    player.DropOn(0, GetParam().firstBrick);

    EXPECT_EQ(Live(), board);
    EXPECT_EQ(Slot(0).bricks.size(), 4u);
    EXPECT_EQ(State().Score(), 7);
    EXPECT_EQ(PrefStore::Current().GetString(Id), before);
    driver.RunSeconds(0.15);
    EXPECT_EQ(Slot(0).Object().Rect().anchoredPosition, rest.anchoredPosition);
    EXPECT_EQ(Slot(0).Object().Rect().localScale, rest.localScale);
    // The same figure can still be placed.
    DropAndSettle(0, {0, 0});
    EXPECT_EQ(At(1, 1), 2);
}

INSTANTIATE_TEST_SUITE_P(Drops, BlocksRefusalTest,
                         ::testing::Values(Refusal{"OneBrickOnATakenCell", {5, 5}},
                                           Refusal{"FirstBrickOnATakenCell", {6, 6}},
                                           Refusal{"PastTheRightEdge", {9, 3}},
                                           Refusal{"PastTheTop", {2, 9}},
                                           Refusal{"BelowTheBoard", {4, -1}},
                                           Refusal{"LeftOfTheBoard", {-1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlocksPlacementTest, AReleaseInTheTrayIsRefused) {
    Save({}, {{0, 0.0f, 2}, {1, 0.0f, 1}, {2, 0.0f, 3}});
    Build();
    const Point2 press = player.PressPoint(1);
    driver.PointerDown(press);
    driver.RunFrames(3);
    driver.PointerUp(press);
    EXPECT_EQ(Live(), Board{});
    EXPECT_EQ(Slot(1).bricks.size(), 2u);
}

TEST_F(BlocksPlacementTest, AFullRowAndColumnClearTogetherAndTheirCrossingScoresOnce) {
    // Row 0 and column 5 are full but for (5, 0); a single brick there fills both.
    Board board;
    for (int i = 0; i < Size; ++i) {
        if (i != 5) board[{i, 0}] = i % 6;
        if (i != 0) board[{5, i}] = (i + 1) % 6;
    }
    board[{2, 3}] = 4;
    board[{8, 8}] = 0;
    Save(board, {{0, 0.0f, 1}, {5, 0.0f, 2}, {3, 90.0f, 3}}, 100);
    Build();
    DropAndSettle(0, {5, 0});

    EXPECT_EQ(Live(), (Board{{{2, 3}, 4}, {{8, 8}, 0}}));
    EXPECT_EQ(State().Score(), 100 + 1 + 19);
    EXPECT_EQ(Stored()->GetField(), Flat({{{2, 3}, 4}, {{8, 8}, 0}}));
    // The cleared bricks play out and are gone; the board's own bricks stay.
    driver.RunSeconds(NumberedBrick::AnimationSeconds + 0.1);
    int bricks = 0;
    for (size_t i = 0; i < Game().fieldTransform->ChildCount(); ++i) {
        auto* brick = Game().fieldTransform->Child(i).GetComponent<NumberedBrick>();
        bricks += brick != nullptr;
    }
    EXPECT_EQ(bricks, 2);
}

TEST_F(BlocksPlacementTest, TwoRowsFilledByOneFigureClearAndLeaveTheRest) {
    Board board;
    for (int x = 0; x < Size; ++x)
        if (x != 3) board[{x, 2}] = board[{x, 3}] = x % 6;
    board[{3, 4}] = 5;
    // The vertical bar of four (figure 3 turned) on (3, 0) … (3, 3).
    Save(board, {{3, 90.0f, 2}, {0, 0.0f, 1}, {0, 0.0f, 1}});
    Build();
    DropAndSettle(0, {3, 0});
    EXPECT_EQ(Live(), (Board{{{3, 0}, 2}, {{3, 1}, 2}, {{3, 4}, 5}}));
    EXPECT_EQ(State().Score(), 4 + 20);
}

TEST_F(BlocksPlacementTest, TheLastFigureDealsANewSetBeforeTheGameOverTest) {
    // An empty tray would fit nowhere: had the test run before the deal, the game would end.
    Save({{{0, 0}, 1}}, {{-1, 0.0f, 0}, {2, 180.0f, 4}, {-1, 90.0f, 0}});
    Build();
    EXPECT_TRUE(Slot(0).bricks.empty());
    EXPECT_TRUE(Slot(2).bricks.empty());
    DropAndSettle(1, {5, 5});

    EXPECT_FALSE(State().IsGameOver());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Slot(i).bricks.empty()) << i;
    auto stored = Stored();
    for (int figure : stored->GetFigures()) {
        EXPECT_GE(figure, 0);
        EXPECT_LE(figure, 10);
    }
    EXPECT_EQ(stored->GetFigures(), Game().figures);
    for (float rotation : stored->GetFigureRotations())
        EXPECT_EQ(std::fmod(rotation, 90.0f), 0.0f) << rotation;
    EXPECT_FALSE(stored->IsGameOver());
}

// Every other cell taken: single free cells only, no two free neighbours.
BlocksModeFixture::Board Checkerboard() {
    BlocksModeFixture::Board board;
    for (int x = 0; x < BlocksModeFixture::Size; ++x)
        for (int y = 0; y < BlocksModeFixture::Size; ++y)
            if ((x + y) % 2 == 0) board[{x, y}] = (x + y) % 6;
    return board;
}

TEST_F(BlocksPlacementTest, WhenNoFigureLeftFitsTheGameEndsWithThePanel) {
    Save(Checkerboard(), {{0, 0.0f, 3}, {1, 90.0f, 2}, {-1, 0.0f, 0}}, 50);
    Build();
    ASSERT_FALSE(State().IsGameOver());
    EXPECT_FALSE(Scene::Find(main_scene::GameOver));
    // The single brick fits; the bar of two left in the tray does not, in its turn or any.
    DropAndSettle(0, {1, 0});

    EXPECT_TRUE(State().IsGameOver());
    EXPECT_TRUE(Stored()->IsGameOver());
    EXPECT_EQ(Stored()->Score(), 51);
    driver.RunFrames(2);
    ViewObject* panel = Scene::Find(main_scene::GameOver);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->ActiveInHierarchy());
}

TEST_F(BlocksPlacementTest, AResumedTrayThatFitsNowhereEndsTheGameAtOnce) {
    Save(Checkerboard(), {{5, 0.0f, 3}, {-1, 0.0f, 0}, {-1, 0.0f, 0}}, 50);
    Build();
    EXPECT_TRUE(State().IsGameOver());
    EXPECT_TRUE(Stored()->IsGameOver());
    EXPECT_EQ(Live(), Checkerboard());
}

TEST_F(BlocksPlacementTest, OnceAClearHasPlayedOutTheStillScreenCostsNothing) {
    Board board;
    for (int x = 1; x < Size; ++x) board[{x, 0}] = x % 6;
    Save(board, {{0, 0.0f, 1}, {5, 0.0f, 2}, {0, 0.0f, 3}});
    Build();
    DropAndSettle(0, {0, 0});
    driver.RunSeconds(ScoreEffectSecondsOrMore());
    EXPECT_FALSE(driver.GetEngine().IsBusy());
}

// The ghosts the preview shows now.
std::vector<const ViewObject*> Ghosts(const GameController1010& game) {
    std::vector<const ViewObject*> ghosts;
    const ViewObject* layer = game.fieldTransform->FindChild(PlacementPreview::LayerName);
    for (size_t i = 0; layer && i < layer->ChildCount(); ++i) ghosts.push_back(&layer->Child(i));
    return ghosts;
}

// Under a finger the figure rides above the cells it would take, so that their ghosts, in its
// colour and lighter, are seen between the finger and the figure; where it does not fit, the
// cells of the board it is over are outlined; off the board nothing is shown.
TEST_F(BlocksPlacementTest, TheHeldFigureShowsTheCellsItWouldTakeInSightAndOutlinesWhereNot) {
    Save({{{7, 7}, 4}}, {{6, 0.0f, 3}, {0, 0.0f, 1}, {0, 0.0f, 1}});
    Build();
    PlacementPreview& preview = *Game().placementPreview;
    const Point2 from = player.PressPoint(0);
    driver.PointerDown(from);
    EXPECT_TRUE(preview.Cells().empty());  // still over the tray
    const Point2 over = player.ReleasePoint(0, player.CellCenter({2, 3}));
    for (int i = 1; i <= 12; ++i) driver.PointerMove(Lerp(from, over, i / 12.0f));
    driver.Tick();
    EXPECT_EQ(Sorted(preview.Cells()), Sorted({{2, 3}, {3, 3}, {4, 3}, {2, 4}}));
    EXPECT_EQ(preview.ShownLook(), PlacementPreview::Look::Fill);
    const ColorRgba brick = Slot(0).bricks[0]->sprite->color;
    ASSERT_EQ(Ghosts(Game()).size(), 4u);
    for (const ViewObject* ghost : Ghosts(Game())) {
        const ColorRgba shown = ghost->GetComponent<Image>()->color;
        EXPECT_EQ((ColorRgba{shown.r, shown.g, shown.b, 1.0f}),
                  (ColorRgba{brick.r, brick.g, brick.b, 1.0f}));
        EXPECT_LT(shown.a, 0.6f);
        EXPECT_TRUE(testing::DrawnOver(driver.Draw(), *ghost, shown).empty());
        EXPECT_GT(ClipBox::Around(ghost->GetWorldCorners()).min.y, over.y);
    }

    // Over the taken (7, 7) the cells it is over, in outline, which leaves that brick in sight.
    driver.PointerMove(player.ReleasePoint(0, player.CellCenter({7, 6})));
    EXPECT_EQ(Sorted(preview.Cells()), Sorted({{7, 6}, {8, 6}, {9, 6}, {7, 7}}));
    EXPECT_EQ(preview.ShownLook(), PlacementPreview::Look::Outline);
    // Past the board's edge only those on the board.
    driver.PointerMove(player.ReleasePoint(0, player.CellCenter({8, 1})));
    EXPECT_EQ(Sorted(preview.Cells()), Sorted({{8, 1}, {9, 1}, {8, 2}}));
    driver.PointerMove(from);
    EXPECT_TRUE(preview.Cells().empty());
    driver.PointerMove(over);
    driver.PointerUp(over);
    EXPECT_TRUE(preview.Cells().empty());
    EXPECT_EQ(NewCells({{{7, 7}, 4}}, Live()), Sorted({{2, 3}, {3, 3}, {4, 3}, {2, 4}}));
}

// Over a place where it would complete a row and a column, the other cells of both are marked
// in the figure's colour; elsewhere, and once it is let go, nothing is.
TEST_F(BlocksPlacementTest, TheHeldFigureMarksTheLinesItWouldClear) {
    Board board;
    std::vector<GridCoord> lines;
    for (int i = 1; i < Size; ++i) {
        board[{i, 0}] = 1;
        board[{0, i}] = 2;
        lines.insert(lines.end(), {{i, 0}, {0, i}});
    }
    Save(board, {{0, 0.0f, 3}, {0, 0.0f, 1}, {0, 0.0f, 1}});
    Build();
    PlacementPreview& preview = *Game().placementPreview;
    const Point2 from = player.PressPoint(0);
    driver.PointerDown(from);
    const Point2 corner = player.ReleasePoint(0, player.CellCenter({0, 0}));
    for (int i = 1; i <= 12; ++i) driver.PointerMove(Lerp(from, corner, i / 12.0f));
    EXPECT_EQ(preview.Cells(), (std::vector<GridCoord>{{0, 0}}));
    EXPECT_EQ(Sorted(preview.MarkedCells()), Sorted(lines));

    driver.PointerMove(player.ReleasePoint(0, player.CellCenter({5, 5})));
    EXPECT_EQ(preview.Cells(), (std::vector<GridCoord>{{5, 5}}));
    EXPECT_TRUE(preview.MarkedCells().empty());
    driver.PointerMove(corner);
    driver.PointerUp(corner);
    EXPECT_TRUE(preview.MarkedCells().empty());
    ASSERT_TRUE(player.WaitUntilReady());
    EXPECT_TRUE(Live().empty());
}

// Let go over the board where it does not fit, the figure goes home red for a moment, with or
// without less motion (a colour, not a shake); put back off the board it goes home as it is.
class BlocksRefusedLookTest : public BlocksModeFixture,
                              public ::testing::WithParamInterface<bool> {};

TEST_P(BlocksRefusedLookTest, ARefusedDropGoesHomeRedForAMomentAndAPutBackOneDoesNot) {
    ReducedMotion::SetIsOn(GetParam());
    Save({{{7, 7}, 4}}, {{6, 0.0f, 3}, {0, 0.0f, 1}, {0, 0.0f, 1}});
    Build();
    FigureController& slot = Slot(0);
    const Image& body = *slot.bricks[0]->sprite;
    const ColorRgba colour = body.color;
    // What the frame draws for the brick's body.
    auto drawn = [&] {
        const ClipBox box = ClipBox::Around(body.Object().GetWorldCorners());
        for (const DrawCommand& c : driver.Draw().commands)
            if (c.shape == ShapeKind::RoundedRectangle && ClipBox::Around(c.corners) == box)
                return c.color;
        ADD_FAILURE() << "the brick is not drawn";
        return ColorRgba{};
    };

    player.DragTo(0, player.ReleasePoint(0, player.CellCenter({7, 6})));
    driver.Tick();
    EXPECT_EQ(Live(), (Board{{{7, 7}, 4}}));
    EXPECT_EQ(drawn(),
              (ColorRgba{colour.r * DragPiece::RefusedTint.r, colour.g * DragPiece::RefusedTint.g,
                         colour.b * DragPiece::RefusedTint.b, colour.a}));
    driver.RunSeconds(DragPiece::RefusedSeconds);
    ASSERT_TRUE(player.WaitUntilReady());
    EXPECT_EQ(drawn(), colour);

    // Carried off the tray and back onto it.
    player.DragTo(0, player.PressPoint(0) + Point2{0.0f, -300.0f});
    driver.Tick();
    EXPECT_EQ(drawn(), colour);
}

INSTANTIATE_TEST_SUITE_P(Motion, BlocksRefusedLookTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "LessMotion" : "FullMotion"; });

}  // namespace
}  // namespace quorvel
