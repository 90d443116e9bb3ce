// The block mode played with the keyboard in the real main scene: a number key or Tab picks a
// figure, which is held over the focused cell and follows the arrow keys with its ghost, and
// Enter places it.

#include <algorithm>

#include "BlocksModeFixture.h"
#include "KeyboardPlay.h"
#include "board/PlacementPreview.h"

namespace quorvel {
namespace {

class BlocksKeysTest : public BlocksModeFixture {
protected:
    std::vector<GridCoord> Ghost() {
        std::vector<GridCoord> cells = Game().placementPreview->Cells();
        std::sort(cells.begin(), cells.end(),
                  [](GridCoord a, GridCoord b) { return std::tie(a.x, a.y) < std::tie(b.x, b.y); });
        return cells;
    }
    testing::KeyboardPlay keys{driver};
};

TEST_F(BlocksKeysTest, ANumberKeyPicksAFigureTheArrowsCarryItsGhostAndEnterPlacesIt) {
    // Figure 6 (#.. over ###) in slot 1, single bricks in the others.
    Save({}, {{6, 0.0f, 2}, {0, 0.0f, 1}, {0, 0.0f, 1}});
    Build();
    keys.CursorTo({3, 4});
    keys.Press(Key::Digit1);
    driver.RunSeconds(0.2);
    EXPECT_TRUE(Slot(0).IsHeld());
    EXPECT_EQ(Ghost(), (std::vector<GridCoord>{{3, 4}, {3, 5}, {4, 4}, {5, 4}}));
    keys.Press(Key::Right);
    EXPECT_EQ(Ghost(), (std::vector<GridCoord>{{4, 4}, {4, 5}, {5, 4}, {6, 4}}));
    keys.Press(Key::Enter);
    ASSERT_TRUE(player.WaitUntilReady());
    EXPECT_EQ(Live(), (Board{{{4, 4}, 2}, {{4, 5}, 2}, {{5, 4}, 2}, {{6, 4}, 2}}));
    EXPECT_TRUE(Slot(0).bricks.empty());
    EXPECT_EQ(Stored()->GetField(), Flat(Live()));
    EXPECT_EQ(State().Score(), 4);
}

TEST_F(BlocksKeysTest, TabGoesThroughTheFiguresLeftAndTheSameNumberPutsOneBack) {
    Save({}, {{-1, 0.0f, 0}, {0, 0.0f, 1}, {1, 0.0f, 3}});
    Build();
    keys.CursorTo({0, 0});
    keys.Press(Key::Tab);
    EXPECT_TRUE(Slot(1).IsHeld());
    keys.Press(Key::Tab);
    EXPECT_FALSE(Slot(1).IsHeld());
    EXPECT_TRUE(Slot(2).IsHeld());
    keys.Press(Key::Tab);
    EXPECT_TRUE(Slot(1).IsHeld());
    keys.Press(Key::Digit2);
    EXPECT_FALSE(Slot(1).IsHeld());
    EXPECT_FALSE(Slot(2).IsHeld());
    // The slot that was used stays empty; nothing was placed.
    keys.Press(Key::Digit1);
    EXPECT_FALSE(Slot(0).IsHeld());
    driver.RunSeconds(0.3);
    EXPECT_TRUE(Live().empty());
    EXPECT_EQ(Slot(1).bricks.size(), 1u);
    EXPECT_EQ(Slot(2).bricks.size(), 2u);
}

}  // namespace
}  // namespace quorvel
