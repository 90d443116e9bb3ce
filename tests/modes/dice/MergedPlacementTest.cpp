// Where the dice land and what a game closed at any moment comes back to: a pair always takes
// two neighbouring cells, the landing cells are shown while the piece is held, and no resumed
// board keeps a group that should have merged.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "MergedModeFixture.h"
#include "TestSupport.h"
#include "backends/desktop/SqlitePrefStore.h"
#include "board/PlacementPreview.h"

namespace quorvel {
namespace {

using MergedPlacementTest = MergedModeFixture;

bool Neighbours(GridCoord a, GridCoord b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1;
}

// The cells of the board holding dice, for a board with only the pair on it.
std::vector<GridCoord> Occupied(const std::vector<int>& flat) {
    std::vector<GridCoord> cells;
    for (int x = 0; x < MergedModeFixture::Size; ++x)
        for (int y = 0; y < MergedModeFixture::Size; ++y)
            if (flat[GameState::FieldIndex({x, y}, MergedModeFixture::Size)] > 0)
                cells.push_back({x, y});
    return cells;
}

class MergedPairLandingTest : public MergedModeFixture,
                              public ::testing::WithParamInterface<Point2> {};

// Each die rounded to its cell on its own could leave a cell between the two dice of a pair
// released with their middle on a cell's centre; every release point across a cell must give
// two neighbouring cells.
TEST_P(MergedPairLandingTest, APairLandsOnTwoNeighbouringCellsWhereverItIsReleased) {
    driver.GetEngine().SetScreenSize(GetParam());
    for (bool upright : {false, true}) {
        for (float offset = -0.6f; offset <= 0.61f; offset += 0.1f) {
            SCOPED_TRACE((upright ? "upright, offset " : "side by side, offset ") +
                         std::to_string(offset));
            Save({}, {2, 5});
            Build();
            if (upright) player.Turn();
            const Point2 cell = Game().CellWorldSize();
            const Point2 shift =
                upright ? Point2{0.0f, offset * cell.y} : Point2{offset * cell.x, 0.0f};
            const Point2 from = player.TrayPoint();
            const Point2 to = player.DropPoint({2, 2}) + shift;
            driver.PointerDown(from);
            driver.PointerMove(from + Point2{0.0f, DicePlayer::LiftPixels});
            for (int i = 1; i <= 20; ++i) driver.PointerMove(Lerp(from, to, i / 20.0f));
            driver.PointerUp(to);
            const std::vector<GridCoord> cells = Occupied(Game().FieldNumbers());
            ASSERT_EQ(cells.size(), 2u);
            EXPECT_TRUE(Neighbours(cells[0], cells[1]))
                << cells[0].x << "," << cells[0].y << " and " << cells[1].x << "," << cells[1].y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, MergedPairLandingTest,
                         ::testing::Values(Point2{540, 960}, Point2{1080, 1920}, Point2{540, 1170},
                                           Point2{1280, 720}),
                         testing::WindowName);

// Where the pair does not fit, the cells of the board it is over are outlined instead.
TEST_F(MergedPlacementTest, TheHeldPieceShowsTheCellsItWouldTakeAndOutlinesWhereItDoesNotFit) {
    Save({{{3, 3}, 6}}, {2, 5});
    Build();
    PlacementPreview& preview = *Game().placementPreview;
    const Point2 from = player.TrayPoint();
    driver.PointerDown(from);
    driver.PointerMove(from + Point2{0.0f, DicePlayer::LiftPixels});
    EXPECT_TRUE(preview.Cells().empty());  // still over the tray
    using Look = PlacementPreview::Look;
    struct Case {
        GridCoord target;
        std::vector<GridCoord> shown;
        Look look;
    };
    for (const Case& c :
         {Case{{1, 1}, {{1, 1}, {2, 1}}, Look::Copy}, Case{{2, 3}, {{2, 3}, {3, 3}}, Look::Outline},
          Case{{4, 0}, {{4, 0}}, Look::Outline}, Case{{0, 4}, {{0, 4}, {1, 4}}, Look::Copy}}) {
        const Point2 to = player.DropPoint(c.target);
        for (int i = 0; i < 6; ++i) driver.PointerMove(to);
        EXPECT_EQ(preview.Cells(), c.shown) << c.target.x << "," << c.target.y;
        EXPECT_EQ(preview.ShownLook(), c.look) << c.target.x << "," << c.target.y;
    }
    driver.PointerUp(player.DropPoint({0, 4}));
    EXPECT_TRUE(preview.Cells().empty());
    EXPECT_EQ(At(0, 4), 2);
}

struct GhostCase {
    Point2 window;
    bool turned;  // one die above the other
};

class MergedGhostTest : public MergedModeFixture,
                        public ::testing::WithParamInterface<GhostCase> {};

// The landing cells show see-through copies of the dragged dice, pips and all, upright, and in
// sight: the lifted pair rides above them and they ride above the finger.
TEST_P(MergedGhostTest, TheDraggedDiceShowAsSeeThroughCopiesWithTheirPipsInSight) {
    driver.GetEngine().SetScreenSize(GetParam().window);
    Save({}, {2, 5});
    Build();
    if (GetParam().turned) player.Turn();
    const Point2 from = player.TrayPoint();
    driver.PointerDown(from);
    driver.PointerMove(from + Point2{0.0f, DicePlayer::LiftPixels});
    const Point2 to = player.DropPoint({2, 2});
    for (int i = 0; i < 6; ++i) driver.PointerMove(to);
    driver.Tick();

    const std::vector<GridCoord> cells = Game().placementPreview->Cells();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0], (GridCoord{2, 2}));
    const ViewObject* layer = Game().fieldTransform->FindChild(PlacementPreview::LayerName);
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->ChildCount(), 2u);
    for (size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(i);
        const auto* copy = layer->Child(i).GetComponent<NumberedBrick>();
        const auto* die = NumberedBrick::Live(Tray().bricks[i]);
        ASSERT_TRUE(copy && die);
        EXPECT_EQ(copy->Number(), die->Number());
        ASSERT_TRUE(copy->labelImage && copy->labelImage->IsEnabled());
        EXPECT_EQ(copy->labelImage->sprite, die->labelImage->sprite);
        EXPECT_EQ(copy->sprite->color, die->sprite->color);
        const ViewObject& view = copy->Object();
        EXPECT_EQ(Game().BrickPositionToCoords(view.Position(), view.Rect().pivot), cells[i]);
        EXPECT_NEAR(view.WorldMatrix().b, 0.0f, 1e-4f);
        // Drawn see-through, and no lifted die is drawn over it.
        ColorRgba drawn = copy->sprite->color;
        drawn.a *= GameController_Merged::PreviewAlpha;
        const auto& commands = driver.Draw().commands;
        const ClipBox box = ClipBox::Around(copy->sprite->Object().GetWorldCorners());
        EXPECT_TRUE(std::any_of(commands.begin(), commands.end(), [&](const DrawCommand& c) {
            return c.color == drawn && ClipBox::Around(c.corners) == box;
        }));
        for (const Ref<Brick>& lifted : Tray().bricks) {
            const ClipBox over = ClipBox::Around(lifted->Object().GetWorldCorners());
            EXPECT_TRUE(over.min.y > box.max.y || over.max.y < box.min.y ||
                        over.min.x > box.max.x || over.max.x < box.min.x);
        }
        EXPECT_GT(box.min.y, to.y);
    }
    driver.PointerUp(to);
    EXPECT_EQ(layer->ChildCount(), 0u);
    EXPECT_EQ(At(cells[0].x, cells[0].y), 2);
    EXPECT_EQ(At(cells[1].x, cells[1].y), 5);
}

INSTANTIATE_TEST_SUITE_P(Windows, MergedGhostTest,
                         ::testing::Values(GhostCase{{1080, 1920}, false},
                                           GhostCase{{1080, 1920}, true},
                                           GhostCase{{360, 640}, true},
                                           GhostCase{{1280, 720}, false}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.window.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.window.y)) +
                                    (info.param.turned ? "_turned" : "");
                         });

TEST_F(MergedPlacementTest, APressOnTheGapBetweenThePairsDiceLiftsThePiece) {
    Save({}, {2, 5});
    Build();
    const Point2 gap = Tray().Object().Position();  // between the two dice
    const Point2 to = player.DropPoint({2, 2}) + (gap - player.TrayPoint());
    driver.PointerDown(gap);
    for (int i = 1; i <= 20; ++i) driver.PointerMove(Lerp(gap, to, i / 20.0f));
    driver.PointerUp(to);
    EXPECT_TRUE(Tray().bricks.empty());
    EXPECT_EQ(Occupied(Game().FieldNumbers()).size(), 2u);
}

TEST_F(MergedPlacementTest, AResumedBoardMergesTheGroupItStillOwesAndSaves) {
    // Saved by an older version between the deal and the end of a chain: three 4s touch.
    Save({{{0, 0}, 4}, {{0, 1}, 4}, {{0, 2}, 4}, {{3, 3}, 2}}, {1}, 7);
    Build();
    ASSERT_TRUE(player.WaitUntilReady());
    EXPECT_EQ(Game().FieldNumbers(), Flat({{{0, 0}, 5}, {{3, 3}, 2}}));
    EXPECT_EQ(State().Score(), 12);
    EXPECT_EQ(Stored()->GetField(), Game().FieldNumbers());
    EXPECT_EQ(TrayNumbers(), std::vector<int>{1});
}

// True when some group of equal dice at the merge threshold touches on the board.
bool HoldsAnUnmergedGroup(const std::vector<int>& flat) {
    constexpr int n = MergedModeFixture::Size;
    std::vector<int> group(flat.size(), -1);
    auto at = [&](int x, int y) { return flat[GameState::FieldIndex({x, y}, n)]; };
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            if (at(x, y) == 0) continue;
            std::vector<GridCoord> stack{{x, y}}, seen;
            while (!stack.empty()) {
                GridCoord c = stack.back();
                stack.pop_back();
                if (std::find(seen.begin(), seen.end(), c) != seen.end()) continue;
                seen.push_back(c);
                for (GridCoord d :
                     {GridCoord{1, 0}, GridCoord{-1, 0}, GridCoord{0, 1}, GridCoord{0, -1}}) {
                    GridCoord m = c + d;
                    if (m.x >= 0 && m.y >= 0 && m.x < n && m.y < n && at(m.x, m.y) == at(x, y))
                        stack.push_back(m);
                }
            }
            if (seen.size() >= 3) return true;
        }
    }
    return false;
}

// A placement whose chain runs on past the next deal, killed at every frame from the drop on:
// the next start on the same store never shows a group that should have merged, and comes back
// either to the board before the drop or to the board the chain ends with.
TEST_F(MergedPlacementTest, AKillAtAnyFrameOfAChainNeverLeavesAGroupUnmerged) {
    const Board before{{{1, 0}, 3}, {{2, 0}, 3}, {{0, 1}, 4}, {{0, 2}, 4}};
    const std::vector<int> after = Flat({{{0, 0}, 5}});
    testing::TempFolder saves;
    for (int frames = 0; frames <= 60; ++frames) {
        SCOPED_TRACE("killed " + std::to_string(frames) + " frames after the drop");
        const std::filesystem::path folder = saves.Path() / std::to_string(frames);
        std::filesystem::create_directories(folder);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PrefStore::Install(std::make_unique<SqlitePrefStore>(folder));
            Save(before, {3});
            Build();
            player.DropOn({0, 0});
            driver.RunFrames(frames);
            raise(SIGKILL);
            _exit(1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        auto previous = PrefStore::Install(std::make_unique<SqlitePrefStore>(folder));
        Build();
        ASSERT_TRUE(player.WaitUntilReady());
        const std::vector<int> board = Game().FieldNumbers();
        EXPECT_FALSE(HoldsAnUnmergedGroup(board));
        EXPECT_TRUE(board == Flat(before) || board == after);
        driver.GetEngine().LoadScene();  // nothing of the scene may outlive its store
        PrefStore::Install(std::move(previous));
    }
}

}  // namespace
}  // namespace quorvel
