// Selecting and moving bricks on the square board: the walk, merges into the arrival cell, the
// preview's drops, the refused move and its warning, and the lock that gives every move its
// merge or drops before the next is taken.

#include <optional>

#include "PathModeFixture.h"

namespace quorvel {
namespace {

using PathMoveTest = PathModeFixture;

TEST_F(PathMoveTest, ATappedBrickBlinksAndATapOnItAgainKeepsItSelected) {
    Save({{{0, 0}, 2}, {{3, 3}, 4}});
    Build();
    TapCell(0, 0);
    NumberedBrick* first = BrickAt(0, 0);
    ASSERT_EQ(Game().currentBrick.Get(), first);
    EXPECT_EQ(Game().currentBrickCoords, (GridCoord{0, 0}));
    EXPECT_EQ(ClipOf(first->Object()), "Blink");
    driver.RunSeconds(0.3);
    TapCell(0, 0);
    EXPECT_EQ(Game().currentBrick.Get(), first);
    EXPECT_EQ(ClipOf(first->Object()), "Blink");

    // Another brick takes the selection; the first stops blinking.
    TapCell(3, 3);
    EXPECT_EQ(Game().currentBrick.Get(), BrickAt(3, 3));
    EXPECT_EQ(ClipOf(first->Object()), "Default");
    EXPECT_EQ(ClipOf(BrickAt(3, 3)->Object()), "Blink");
    // The blinking rests after a few pulses, the brick still marked: a still screen draws
    // nothing.
    driver.RunSeconds(2.0);
    EXPECT_FALSE(driver.GetEngine().IsBusy());
    EXPECT_GT(BrickAt(3, 3)->Object().FindChild("Selection")->groupAlpha, 0.9f);
    EXPECT_EQ(first->Object().FindChild("Selection")->groupAlpha, 0.0f);
}

TEST_F(PathMoveTest, ABoxedInBrickCannotMoveTheWarningPlaysAndTheSelectionIsDropped) {
    const Board board{{{0, 0}, 2}, {{0, 1}, 4}, {{1, 0}, 8}, {{4, 4}, 16}};
    Save(board, 10, 20);
    Build();
    const std::string stored = PrefStore::Current().GetString(id);
    TapCell(0, 0);
    TapCell(5, 5);
    EXPECT_FALSE(Game().currentBrick);
    EXPECT_EQ(ClipOf(BrickAt(0, 0)->Object()), "Default");
    EXPECT_EQ(WarningAnimator().CurrentClip(), NoPathWarning::PlayTrigger);
    EXPECT_TRUE(WarningAnimator().IsPlaying());
    driver.RunSeconds(0.2);
    ViewObject* mark = Game().Object().FindChild("NoWay");
    EXPECT_GT(mark->groupAlpha, 0.9f);
    // Brief: it is gone within a second, and the board is where it was.
    driver.RunSeconds(1.0);
    EXPECT_FALSE(WarningAnimator().IsPlaying());
    EXPECT_EQ(mark->groupAlpha, 0.0f);
    EXPECT_EQ(Game().Object().FindChild("Shaker")->Rect().anchoredPosition, (Point2{}));
    EXPECT_EQ(Game().FieldNumbers(), Flat(board));
    EXPECT_EQ(PrefStore::Current().GetString(id), stored);
    // With the selection dropped, a tap on an empty cell does nothing.
    TapCell(6, 6);
    driver.RunSeconds(0.5);
    EXPECT_EQ(Game().FieldNumbers(), Flat(board));
}

TEST_F(PathMoveTest, TheMoveIsMadeAtOnceAndTheBrickWalksThePathCellByCell) {
    // One way only: a corridor along row 0, up column 6 and back along row 6.
    std::vector<GridCoord> path;
    for (int x = 0; x <= 6; ++x) path.push_back({x, 0});
    for (int y = 1; y <= 6; ++y) path.push_back({6, y});
    for (int x = 5; x >= 0; --x) path.push_back({x, 6});
    std::vector<std::pair<int, int>> corridor;
    for (GridCoord c : path) corridor.push_back({c.x, c.y});
    Board board = Filled(corridor);
    board[{0, 0}] = 2;
    Save(board);
    Build();
    NumberedBrick* brick = BrickAt(0, 0);
    TapCell(0, 0);
    TapCell(0, 6);
    EXPECT_EQ(BrickAt(0, 6), brick);
    EXPECT_EQ(At(0, 0), 0);
    EXPECT_FALSE(Game().currentBrick);

    auto dot = [](Point2 a, Point2 b) { return a.x * b.x + a.y * b.y; };
    auto along = [&](Point2 p) {
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            const Point2 a = player.CellCenter(path[i]);
            const Point2 b = player.CellCenter(path[i + 1]);
            const float t = dot(p - a, b - a) / dot(b - a, b - a);
            if (t >= -0.001f && t <= 1.001f && (a + (b - a) * t - p).Length() < 0.5f)
                return static_cast<float>(i) + t;
        }
        return -1.0f;
    };
    float progress = 0.0f;
    int frames = 0;
    while (Game().IsWalking(*brick) && frames < 600) {
        driver.Tick();
        ++frames;
        const float now = along(brick->Object().Position());
        ASSERT_GE(now, 0.0f) << "off the path at frame " << frames;
        EXPECT_GE(now, progress - 0.001f) << "frame " << frames;
        EXPECT_LE(now - progress, 1.0f) << "frame " << frames;
        progress = now;
    }
    EXPECT_FLOAT_EQ(progress, static_cast<float>(path.size() - 1));
    // One leg of moveDuration per cell: at 60 frames a second a leg shows on two frames at
    // least.
    EXPECT_GE(frames, 2 * static_cast<int>(path.size() - 1));
    EXPECT_LT((brick->Object().Position() - player.CellCenter({0, 6})).Length(), 0.5f);
}

TEST_F(PathMoveTest, FourEqualBricksMergeIntoTheArrivalCellAndNothingDrops) {
    // Three 4s in a line on row 3; a fourth comes down column 0 to their end.
    Save({{{1, 3}, 4}, {{2, 3}, 4}, {{3, 3}, 4}, {{0, 6}, 4}, {{6, 0}, 2}}, 30, 100);
    Build();
    const std::vector<int> preview = PreviewNumbers();
    MoveAndSettle(0, 6, 0, 3);
    EXPECT_EQ(Game().FieldNumbers(), Flat({{{0, 3}, 16}, {{6, 0}, 2}}));
    EXPECT_EQ(BrickAt(0, 3)->ColorIndex(), 4);
    EXPECT_EQ(State().Score(), 46);
    EXPECT_EQ(State().TopScore(), 100);
    // A merge brings no new bricks: the preview still shows what it showed.
    EXPECT_EQ(PreviewNumbers(), preview);
    EXPECT_EQ(Stored()->GetField(), Game().FieldNumbers());
    EXPECT_EQ(Stored()->Score(), 46);
}

TEST_F(PathMoveTest, AMergeChainsWhileTheUpgradedBrickMeetsThreeEqualOnes) {
    Save(ChainingBoard());
    Build();
    MoveAndSettle(0, 6, 0, 3);
    EXPECT_EQ(Game().FieldNumbers(), Flat({{{0, 3}, 64}}));
    EXPECT_EQ(BrickAt(0, 3)->ColorIndex(), 6);
    EXPECT_EQ(State().Score(), 16 + 64);
    EXPECT_EQ(Stored()->GetField(), Game().FieldNumbers());
}

TEST_F(PathMoveTest, WithoutAMergeThePreviewDropsOneByOneAndIsDealtAnew) {
    Save({{{0, 0}, 2}, {{6, 6}, 32}});
    Build();
    const std::vector<int> preview = PreviewNumbers();
    ASSERT_EQ(preview.size(), 3u);
    Move(0, 0, 3, 0);

    // Record each drop: the frame it appears and its number.
    std::vector<std::pair<int, int>> drops;
    std::vector<int> before = Game().FieldNumbers();
    for (int frame = 0; frame < 300 && !Game().IsBoardSettled(); ++frame) {
        driver.Tick();
        const std::vector<int> now = Game().FieldNumbers();
        for (size_t i = 0; i < now.size(); ++i) {
            if (before[i] == 0 && now[i] != 0) drops.push_back({frame, now[i]});
        }
        before = now;
    }
    ASSERT_EQ(drops.size(), 3u);
    for (size_t i = 0; i < drops.size(); ++i) EXPECT_EQ(drops[i].second, preview[i]);
    // Each lands (a quarter second) before the next drops.
    EXPECT_GE(drops[1].first - drops[0].first, 15);
    EXPECT_GE(drops[2].first - drops[1].first, 15);
    EXPECT_EQ(BrickCount(), 5);
    EXPECT_EQ(PreviewNumbers().size(), 3u);
    EXPECT_EQ(Game().nextBricksParent->ChildCount(), 3u);
    EXPECT_EQ(Stored()->GetField(), Game().FieldNumbers());
    EXPECT_FALSE(Stored()->IsGameOver());
}

TEST_F(PathMoveTest, ADroppedNumberThatMeetsThreeEqualBricksMergesBeforeTheNextDrops) {
    // The preview of a seeded start, read once, then a board built for its first number: every
    // cell left empty after the move touches the same three bricks of that number.
    Random::Seed(77);
    Save({{{3, 3}, 2}});
    Build();
    const std::vector<int> preview = PreviewNumbers();
    const int n = preview[0];

    Board board = Filled({{0, 0}, {2, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}, {0, 2}});
    board[{1, 0}] = board[{1, 1}] = board[{1, 2}] = n;
    board[{0, 1}] = 512;  // moves to (0, 2), whose other neighbours hold neither 512 nor n
    Save(board);
    Random::Seed(77);
    Build();
    ASSERT_EQ(PreviewNumbers(), preview);
    Move(0, 1, 0, 2);

    int mergedAt = -1;
    int secondDropAt = -1;
    const int full = BrickCount();
    for (int frame = 0; frame < 600 && !Game().IsBoardSettled(); ++frame) {
        driver.Tick();
        const std::vector<int> numbers = Game().FieldNumbers();
        if (mergedAt < 0 && std::find(numbers.begin(), numbers.end(), n * 4) != numbers.end())
            mergedAt = frame;
        // One drop and the merge leave full − 2 bricks; the next drop adds one.
        if (secondDropAt < 0 && mergedAt >= 0 && BrickCount() == full - 1) secondDropAt = frame;
    }
    ASSERT_GE(mergedAt, 0) << "the first drop did not merge";
    ASSERT_GE(secondDropAt, 0);
    EXPECT_GT(secondDropAt, mergedAt);
    EXPECT_EQ(State().Score(), n * 4);
    // Two more drops after the merge (three in all): the board is not full, the game goes on.
    EXPECT_EQ(BrickCount(), full);
    EXPECT_FALSE(State().IsGameOver());
    EXPECT_EQ(Stored()->GetField(), Game().FieldNumbers());
}

TEST_F(PathMoveTest, TwoCellsLeftForThreeNumbersTwoDropAndTheGameIsOver) {
    // Empty: (3, 3) and (6, 6). The 2 at (3, 2) moves up into (3, 3) and leaves (3, 2) empty.
    Board board = Filled({{3, 3}, {6, 6}});
    board[{3, 2}] = 2;
    Save(board, 40, 40);
    Build();
    MoveAndSettle(3, 2, 3, 3);
    EXPECT_EQ(BrickCount(), 49);
    EXPECT_TRUE(State().IsGameOver());
    EXPECT_TRUE(Stored()->IsGameOver());
    EXPECT_EQ(Stored()->GetField(), Game().FieldNumbers());
    ViewObject* panel = Scene::Find(main_scene::GameOver);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->ActiveSelf());
    // The lock stays: no brick can be selected.
    TapCell(0, 0);
    EXPECT_FALSE(Game().currentBrick);
}

// Bricks of 64 and more: nothing that drops (1 to 8) merges with them, and three drops make no
// group of four.
TEST_F(PathMoveTest, TapsWhileTheNumbersDropAreIgnored) {
    Save({{{0, 0}, 64}, {{6, 6}, 128}, {{6, 0}, 256}});
    Build();
    Move(0, 0, 0, 3);
    // Past the walk, into the drops: the lock holds between one landing and the next as well.
    int lockedFrames = 0;
    for (int frame = 0; frame < 300 && !Game().IsBoardSettled(); ++frame) {
        driver.Tick();
        if (!Game().isAnimating) continue;
        ++lockedFrames;
        TapCell(6, 6);
        EXPECT_FALSE(Game().currentBrick) << "frame " << frame;
    }
    // Two frames a tap: the lock held through the three landings.
    EXPECT_GE(lockedFrames, 20);
    EXPECT_EQ(BrickCount(), 6);
    TapCell(6, 6);
    EXPECT_EQ(Game().currentBrick.Get(), BrickAt(6, 6));
}

TEST_F(PathMoveTest, AMoveTriedWhileABrickWalksIsRefusedAndItsBrickStaysSelected) {
    Random::Seed(3);
    Save({{{0, 0}, 64}, {{6, 6}, 128}, {{6, 0}, 256}});
    Build();
    NumberedBrick* walker = BrickAt(0, 0);
    Move(0, 0, 0, 6);
    ASSERT_TRUE(Game().IsWalking(*walker));
    // The lock is not set while the brick travels: another brick can be selected, the walking
    // one cannot.
    EXPECT_FALSE(Game().isAnimating);
    driver.Tap(walker->Object().Position());
    EXPECT_FALSE(Game().currentBrick);
    TapCell(6, 6);
    NumberedBrick* second = BrickAt(6, 6);
    ASSERT_EQ(Game().currentBrick.Get(), second);

    const std::vector<int> board = Game().FieldNumbers();
    TapCell(3, 6);
    ASSERT_TRUE(Game().IsWalking(*walker));
    EXPECT_EQ(Game().FieldNumbers(), board);
    EXPECT_EQ(Game().currentBrick.Get(), second);
    EXPECT_EQ(ClipOf(second->Object()), "Blink");

    // The first move's drops come, and then the kept selection moves with a single tap and
    // brings its own.
    ASSERT_TRUE(player.WaitUntilReady());
    ASSERT_EQ(BrickCount(), 3 + 3);
    ASSERT_EQ(Game().currentBrick.Get(), second);
    std::optional<GridCoord> to;
    for (const PathPlayer::Move& move : player.Moves(true))
        if (move.from == GridCoord{6, 6} && !player.Merges(move)) to = move.to;
    ASSERT_TRUE(to);
    TapCell(to->x, to->y);
    EXPECT_EQ(Game().BrickAt(*to), second);
    ASSERT_TRUE(player.WaitUntilReady());
    EXPECT_EQ(State().Score(), 0) << "a drop merged: the count below does not hold";
    EXPECT_EQ(BrickCount(), 3 + 6);
    EXPECT_EQ(Stored()->GetField(), Game().FieldNumbers());
}

struct LockedPhase {
    const char* name;
    PathModeFixture::Board board;
    GridCoord from, to;
    // Bricks on the board once the move is done: the merge's result, or the board and three
    // drops.
    int bricksAfter;
    bool merges;
};

class PathLockTest : public PathModeFixture, public ::testing::WithParamInterface<LockedPhase> {};

// Two taps a frame, as fast as a player can, from the move until its merge or drops are done:
// one on the walked brick, one on an empty cell the selected 64 could reach. While the brick
// walks the move is refused; from the walk's end on, the lock holds in every frame.
TEST_P(PathLockTest, TapsFromTheWalkUntilItsMergeOrDropsAreDoneChangeNothing) {
    const LockedPhase& phase = GetParam();
    Random::Seed(11);
    Save(phase.board);
    Build();
    const std::vector<Ref<NumberedBrick>> preview = Game().nextBricks;
    NumberedBrick* walker = BrickAt(phase.from.x, phase.from.y);
    Move(phase.from.x, phase.from.y, phase.to.x, phase.to.y);
    ASSERT_EQ(BrickAt(phase.to.x, phase.to.y), walker);
    TapCell(6, 6);
    NumberedBrick* selected = BrickAt(6, 6);
    ASSERT_EQ(Game().currentBrick.Get(), selected);

    int walkingFrames = 0;
    int lockedFrames = 0;
    for (int frame = 0; frame < 600 && !Game().IsBoardSettled(); ++frame) {
        if (Game().IsWalking(*walker)) {
            EXPECT_FALSE(Game().isAnimating) << "frame " << frame;
            ++walkingFrames;
        } else {
            ASSERT_TRUE(Game().isAnimating) << "frame " << frame;
            ++lockedFrames;
        }
        TapCell(5, 5);
        TapCell(phase.to.x, phase.to.y);
        ASSERT_EQ(BrickAt(6, 6), selected) << "frame " << frame;
        EXPECT_EQ(Game().currentBrick.Get(), selected) << "frame " << frame;
    }
    EXPECT_GT(walkingFrames, 0);
    EXPECT_GE(lockedFrames, phase.merges ? 5 : 20);
    const std::vector<int> settled = Game().FieldNumbers();
    // Nothing of the move comes later.
    driver.RunSeconds(1.0);
    EXPECT_EQ(Game().FieldNumbers(), settled);
    EXPECT_EQ(State().Score(), phase.merges ? 16 : 0);
    EXPECT_EQ(BrickCount(), phase.bricksAfter);
    // A merge keeps the preview; drops deal a new one.
    EXPECT_EQ(Game().nextBricks == preview, phase.merges);
    EXPECT_EQ(Stored()->GetField(), settled);
    // Done: the kept selection moves.
    TapCell(5, 5);
    EXPECT_EQ(BrickAt(5, 5), selected);
}

INSTANTIATE_TEST_SUITE_P(
    Phases, PathLockTest,
    ::testing::Values(
        LockedPhase{"Merge",
                    {{{1, 3}, 4}, {{2, 3}, 4}, {{3, 3}, 4}, {{0, 6}, 4}, {{6, 6}, 64}},
                    {0, 6},
                    {0, 3},
                    2,
                    true},
        LockedPhase{
            "Drops", {{{0, 0}, 128}, {{6, 6}, 64}, {{6, 0}, 256}}, {0, 0}, {0, 6}, 3 + 3, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PathMoveTest, AQuickPlayersEveryMoveBringsItsDropsBeforeTheNextIsTaken) {
    PlayQuicklyAndCountDrops(6);
}

}  // namespace
}  // namespace quorvel
