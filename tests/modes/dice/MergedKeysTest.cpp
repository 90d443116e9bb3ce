// The dice mode played with the keyboard in the real main scene: the tray piece lifted over the
// focused cell, carried, turned and dropped; a drop the board cannot take; the hammer.

#include "KeyboardPlay.h"
#include "MergedModeFixture.h"
#include "board/PlacementPreview.h"
#include "modes/dice/DestroyButton.h"

namespace quorvel {
namespace {

class MergedKeysTest : public MergedModeFixture {
protected:
    std::vector<GridCoord> Ghost() { return Game().placementPreview->Cells(); }
    testing::KeyboardPlay keys{driver};
};

TEST_F(MergedKeysTest, TabLiftsThePieceArrowsCarryItRTurnsItAndEnterDropsItUnderTheCursor) {
    Save({{{0, 4}, 6}}, {2, 5});
    Build();
    keys.CursorTo({1, 1});
    keys.Press(Key::Tab);
    driver.RunSeconds(0.2);
    EXPECT_TRUE(Tray().IsDragging());
    // The first die over the cursor, the second beside it, as the ghost shows.
    EXPECT_EQ(Ghost(), (std::vector<GridCoord>{{1, 1}, {2, 1}}));
    keys.Press(Key::D);
    EXPECT_EQ(Ghost(), (std::vector<GridCoord>{{2, 1}, {3, 1}}));
    // A quarter turn clockwise puts the first die above the second.
    keys.Press(Key::R);
    driver.RunSeconds(0.3);
    EXPECT_EQ(Ghost(), (std::vector<GridCoord>{{2, 1}, {2, 0}}));
    keys.Press(Key::Enter);
    ASSERT_TRUE(player.WaitUntilReady());
    EXPECT_EQ(At(2, 1), 2);
    EXPECT_EQ(At(2, 0), 5);
    EXPECT_EQ(Stored()->GetField(), Flat({{{0, 4}, 6}, {{2, 1}, 2}, {{2, 0}, 5}}));
    EXPECT_FALSE(Tray().bricks.empty());
}

// A lift, a move and a drop all in one go: the drop waits until the piece has glided over the
// cell, so it lands where the keys put it.
TEST_F(MergedKeysTest, AQuickDropLandsWhereTheKeysPutThePiece) {
    Save({}, {4});
    Build();
    keys.CursorTo({3, 3});
    keys.Press(Key::Enter, Key::Left, Key::Space);
    driver.RunSeconds(0.2);
    ASSERT_TRUE(player.WaitUntilReady());
    EXPECT_EQ(Stored()->GetField(), Flat({{{2, 3}, 4}}));
}

TEST_F(MergedKeysTest, ADropOnATakenCellIsRefusedAndTabPutsThePieceBack) {
    Save({{{2, 2}, 6}}, {1, 3});
    Build();
    keys.CursorTo({2, 2});
    keys.Press(Key::Tab);
    driver.RunSeconds(0.2);
    // Only outlined where it does not fit.
    EXPECT_EQ(Ghost(), (std::vector<GridCoord>{{2, 2}, {3, 2}}));
    EXPECT_EQ(Game().placementPreview->ShownLook(), PlacementPreview::Look::Outline);
    keys.Press(Key::Enter);
    driver.RunSeconds(0.3);
    EXPECT_EQ(TrayNumbers(), (std::vector<int>{1, 3}));
    EXPECT_EQ(Game().FieldNumbers(), Flat({{{2, 2}, 6}}));
    EXPECT_FALSE(Tray().IsDragging());

    keys.Press(Key::Tab, Key::Down);
    driver.RunSeconds(0.2);
    EXPECT_EQ(Ghost(), (std::vector<GridCoord>{{2, 1}, {3, 1}}));
    keys.Press(Key::Tab);
    driver.RunSeconds(0.3);
    EXPECT_FALSE(Tray().IsDragging());
    EXPECT_EQ(TrayNumbers(), (std::vector<int>{1, 3}));
    EXPECT_EQ(Game().FieldNumbers(), Flat({{{2, 2}, 6}}));
}

// A piece the keys hold is put back, never dropped, when the board leaves the keys: a press of
// the pointer, a pause.
TEST_F(MergedKeysTest, ThePieceGoesBackWhenThePointerOrAPauseTakesOver) {
    Save({}, {5});
    Build();
    keys.CursorTo({1, 3});
    keys.Press(Key::Tab);
    driver.RunSeconds(0.2);
    ASSERT_TRUE(Tray().IsDragging());
    driver.Tap({5.0f, 5.0f});
    driver.RunSeconds(0.3);
    EXPECT_FALSE(Tray().IsDragging());
    EXPECT_EQ(TrayNumbers(), (std::vector<int>{5}));

    keys.Press(Key::Tab);
    driver.RunSeconds(0.2);
    ASSERT_TRUE(Tray().IsDragging());
    keys.Press(Key::Escape);
    EXPECT_FALSE(Tray().IsDragging());
    keys.Press(Key::Escape);
    driver.RunSeconds(0.5);
    EXPECT_EQ(TrayNumbers(), (std::vector<int>{5}));
    EXPECT_EQ(Game().FieldNumbers(), Flat({}));
    EXPECT_EQ(Stored()->GetField(), Flat({}));
}

TEST_F(MergedKeysTest, HArmsTheHammerAndEnterStrikesTheFocusedDie) {
    Save({{{0, 0}, 4}, {{2, 2}, 6}}, {1, 3});
    Build();
    UserProgress::Current().SetCoins(25);
    keys.CursorTo({0, 0});
    keys.Press(Key::H);
    auto& hammer = *Scene::Find(DestroyButton::ObjectName)->GetComponent<DestroyButton>();
    ASSERT_TRUE(hammer.agreeToDestroy);
    keys.Press(Key::Enter);
    driver.RunSeconds(0.2);
    EXPECT_EQ(At(0, 0), 0);
    EXPECT_EQ(At(2, 2), 6);
    EXPECT_EQ(UserProgress::Current().Coins(), 0);
    EXPECT_EQ(Stored()->GetField(), Flat({{{2, 2}, 6}}));
    // Disarmed, Enter lifts the piece again.
    keys.Press(Key::Enter);
    driver.RunSeconds(0.2);
    EXPECT_TRUE(Tray().IsDragging());
}

}  // namespace
}  // namespace quorvel
