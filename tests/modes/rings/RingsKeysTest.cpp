// The rings mode played with the keyboard in the real main scene: the arrow keys carry the
// piece and its ghost over the board, Enter places it, a cell that cannot take it refuses it.

#include "KeyboardPlay.h"
#include "RingsModeFixture.h"
#include "board/PlacementPreview.h"

namespace quorvel {
namespace {

class RingsKeysTest : public RingsModeFixture {
protected:
    std::vector<GridCoord> Ghost() { return Game().placementPreview->Cells(); }
    testing::KeyboardPlay keys{driver};
};

TEST_F(RingsKeysTest, TheArrowsCarryThePieceAndItsGhostAndEnterPlacesIt) {
    Save({{{1, 0}, {E, Orange, E}}, {{0, 0}, {Violet, E, E}}}, {E, Blue, E}, 0, 6);
    Build();
    NextRingController* first = Piece();
    keys.CursorTo({1, 1});
    driver.RunSeconds(0.2);
    EXPECT_TRUE(first->IsHeld());
    EXPECT_EQ(Ghost(), (std::vector<GridCoord>{{1, 1}}));
    // Over (1, 0), whose middle ring is taken: no ghost, and Enter is refused there.
    keys.Press(Key::Down);
    EXPECT_TRUE(Ghost().empty());
    keys.Press(Key::Enter);
    driver.RunSeconds(0.2);
    EXPECT_EQ(Piece(), first);
    EXPECT_EQ(At(1, 0), (RingStates{E, Orange, E}));
    EXPECT_FALSE(first->IsHeld());

    // The next move picks it up again.
    keys.Press(Key::Left);
    driver.RunSeconds(0.2);
    EXPECT_EQ(Ghost(), (std::vector<GridCoord>{{0, 0}}));
    keys.Press(Key::Enter);
    ASSERT_TRUE(player.WaitUntilReady());
    EXPECT_EQ(At(0, 0), (RingStates{Violet, Blue, E}));
    ASSERT_NE(Piece(), nullptr);
    EXPECT_NE(Piece(), first);
    EXPECT_EQ(Stored()->GetRings()[0]->State, (std::vector<int>{Violet, Blue, E}));
}

}  // namespace
}  // namespace quorvel
