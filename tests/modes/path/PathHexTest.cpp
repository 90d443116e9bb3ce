// The hexagonal board: six neighbours for paths, groups and merge walks, across the shifted
// columns (odd ones half a cell up).

#include "PathModeFixture.h"

namespace quorvel {
namespace {

using PathHexTest = PathHexModeFixture;

TEST_F(PathHexTest, OddColumnsStandHalfACellHigher) {
    Save({{{0, 0}, 2}});
    Build();
    const float step = player.CellCenter({0, 1}).y - player.CellCenter({0, 0}).y;
    EXPECT_NEAR(player.CellCenter({1, 0}).y - player.CellCenter({0, 0}).y, step * 0.5f, 0.01f);
    EXPECT_NEAR(player.CellCenter({2, 0}).y, player.CellCenter({0, 0}).y, 0.01f);
    // Each cell's view stands there and takes the taps there.
    TapCell(0, 0);
    EXPECT_EQ(Game().currentBrick.Get(), BrickAt(0, 0));
}

TEST_F(PathHexTest, APathRunsStraightIntoAShiftedColumn) {
    // (1, 1) is walled in on its four square sides; (2, 2), up and right across the shifted
    // column, is its neighbour on this board.
    Board board{{{1, 1}, 2}, {{1, 2}, 64}, {{1, 0}, 128}, {{0, 1}, 256}, {{2, 1}, 512}};
    Save(board);
    Build();
    NumberedBrick* brick = BrickAt(1, 1);
    Move(1, 1, 2, 2);
    EXPECT_EQ(BrickAt(2, 2), brick);
    EXPECT_EQ(At(1, 1), 0);
    // Two legs, the first on its own cell: it crosses straight over, nowhere else.
    const Point2 from = player.CellCenter({1, 1});
    const Point2 to = player.CellCenter({2, 2});
    int frames = 0;
    while (Game().IsWalking(*brick) && frames < 60) {
        driver.Tick();
        ++frames;
        const Point2 p = brick->Object().Position();
        const Point2 d = to - from;
        const float cross = (p.x - from.x) * d.y - (p.y - from.y) * d.x;
        EXPECT_NEAR(cross / d.Length(), 0.0f, 0.5f) << "frame " << frames;
    }
    EXPECT_LE(frames, 6);
    EXPECT_LT((brick->Object().Position() - to).Length(), 0.5f);
}

TEST_F(PathHexTest, ABrickWalledInOnSixSidesCannotMove) {
    const Board board{{{3, 3}, 2},   {{3, 4}, 64},   {{3, 2}, 128}, {{2, 3}, 256},
                      {{4, 3}, 512}, {{2, 4}, 1024}, {{4, 4}, 2048}};
    Save(board);
    Build();
    Move(3, 3, 0, 0);
    EXPECT_FALSE(Game().currentBrick);
    EXPECT_EQ(WarningAnimator().CurrentClip(), NoPathWarning::PlayTrigger);
    EXPECT_EQ(Game().FieldNumbers(), Flat(board));
}

TEST_F(PathHexTest, FourBricksConnectedAcrossTheShiftedColumnsMerge) {
    // (2, 2) touches (1, 1) and (3, 1) below its sides; (3, 0) touches (3, 1). None of them is a
    // square neighbour of (2, 2).
    Save({{{1, 1}, 4}, {{3, 1}, 4}, {{3, 0}, 4}, {{6, 5}, 4}}, 0, 0);
    Build();
    MoveAndSettle(6, 5, 2, 2);
    EXPECT_EQ(Game().FieldNumbers(), Flat({{{2, 2}, 16}}));
    EXPECT_EQ(BrickAt(2, 2)->ColorIndex(), 4);
    EXPECT_EQ(State().Score(), 16);
    EXPECT_EQ(Stored()->GetField(), Game().FieldNumbers());
}

TEST_F(PathHexTest, AQuickPlayersEveryMoveBringsItsDropsBeforeTheNextIsTaken) {
    PlayQuicklyAndCountDrops(6);
}

}  // namespace
}  // namespace quorvel
