// The path modes played with the keyboard in the real main scene: Enter on a brick selects it,
// Enter on an empty cell moves it there along a free path, as the taps do.

#include "KeyboardPlay.h"
#include "PathModeFixture.h"

namespace quorvel {
namespace {

class PathKeysTest : public PathModeFixture {
protected:
    // Enter on one cell, then on another, the cursor walked there with the arrow keys.
    void MoveWithKeys(GridCoord from, GridCoord to) {
        keys.CursorTo(from);
        keys.Press(Key::Enter);
        keys.CursorTo(to);
        keys.Press(Key::Space);
    }
    testing::KeyboardPlay keys{driver};
};

TEST_F(PathKeysTest, EnterSelectsABrickAndMovesItToAnEmptyCellWhereItMerges) {
    Save({{{1, 3}, 4}, {{2, 3}, 4}, {{3, 3}, 4}, {{0, 6}, 4}, {{6, 0}, 2}}, 30, 100);
    Build();
    keys.CursorTo({0, 6});
    keys.Press(Key::Enter);
    EXPECT_EQ(Game().currentBrick.Get(), BrickAt(0, 6));
    keys.CursorTo({0, 3});
    keys.Press(Key::Enter);
    ASSERT_TRUE(player.WaitUntilReady());
    EXPECT_EQ(Game().FieldNumbers(), Flat({{{0, 3}, 16}, {{6, 0}, 2}}));
    EXPECT_EQ(Stored()->GetField(), Game().FieldNumbers());
    EXPECT_EQ(Stored()->Score(), 46);
}

TEST_F(PathKeysTest, ACellNoPathReachesWarnsAndDropsTheSelection) {
    const Board board{{{0, 0}, 2}, {{0, 1}, 4}, {{1, 0}, 8}, {{4, 4}, 16}};
    Save(board, 10, 20);
    Build();
    const std::string stored = PrefStore::Current().GetString(id);
    MoveWithKeys({0, 0}, {5, 5});
    EXPECT_FALSE(Game().currentBrick);
    EXPECT_EQ(WarningAnimator().CurrentClip(), NoPathWarning::PlayTrigger);
    driver.RunSeconds(1.0);
    EXPECT_EQ(Game().FieldNumbers(), Flat(board));
    EXPECT_EQ(PrefStore::Current().GetString(id), stored);
}

using PathHexKeysTest = PathHexModeFixture;

TEST_F(PathHexKeysTest, TheCursorWalksTheShiftedColumnsAndTheMoveCrossesThem) {
    Save({{{1, 1}, 2}, {{1, 2}, 64}, {{1, 0}, 128}, {{0, 1}, 256}, {{2, 1}, 512}});
    Build();
    testing::KeyboardPlay keys{driver};
    NumberedBrick* brick = BrickAt(1, 1);
    keys.CursorTo({1, 1});
    keys.Press(Key::Enter);
    keys.CursorTo({2, 2});
    keys.Press(Key::Enter);
    EXPECT_EQ(BrickAt(2, 2), brick);
    EXPECT_EQ(At(1, 1), 0);
    ASSERT_TRUE(player.WaitUntilReady());
    EXPECT_EQ(Stored()->GetField(), Game().FieldNumbers());
}

}  // namespace
}  // namespace quorvel
