// Saving and resuming the dice game, and the hammer that removes a die for coins.

#include "MergedModeFixture.h"
#include "modes/dice/Destroy.h"
#include "modes/dice/DestroyButton.h"

namespace quorvel {
namespace {

using MergedSaveTest = MergedModeFixture;

// The three 2s touching on the bottom row become one 3 on the cell of the drop, and the merge adds
// 3 to the saved score: 5 + 3 = 8. That stays under the best of 30, so the best must come through
// unchanged.
TEST_F(MergedSaveTest, APlacementIsSavedAndAReloadResumesBoardTrayAndScore) {
    Save({{{0, 0}, 2}, {{1, 0}, 2}}, {2}, 5, 30);
    Build();
    DropAndSettle(2, 0);
    // The dealt piece isn't known in advance, so the board and tray seen here become the reference
    // for both the store and the reload.
    const std::vector<int> board = Game().FieldNumbers();
    const std::vector<int> tray = TrayNumbers();
    ASSERT_EQ(board, Flat({{{2, 0}, 3}}));
    EXPECT_EQ(Stored()->GetField(), board);
    EXPECT_EQ(Stored()->GetNextBricks(), tray);
    EXPECT_EQ(Stored()->Score(), 8);
    EXPECT_EQ(Stored()->TopScore(), 30);

    // No Save comes before this Build, so it resumes from what the placement itself stored.
    Build();
    EXPECT_EQ(Game().FieldNumbers(), board);
    EXPECT_EQ(TrayNumbers(), tray);
    EXPECT_EQ(State().Score(), 8);
    EXPECT_EQ(State().TopScore(), 30);
    EXPECT_EQ(Scene::Find(main_scene::ScoreLabel)->GetComponent<Text>()->text, "8");
    EXPECT_EQ(Scene::Find(main_scene::BestLabel)->GetComponent<Text>()->text, "30");
}

// The placement is saved once its merges have run and a tray is dealt; a run that ends before
// that ends on the placement completed.
TEST_F(MergedSaveTest, ARunEndedWhileAPlacementMergesSavesItCompleted) {
    auto arrange = [this] { Save({{{0, 0}, 3}, {{1, 0}, 3}, {{4, 4}, 6}}, {3}, 10); };
    auto move = [this] { player.DropOn({2, 0}); };
    // This run gives the reference text. The check below pins it to a real result, three 3s merged
    // into a 4 at (2, 0) with the lone 6 untouched, so that the loop can't pass by comparing equal
    // but wrong saves.
    const std::string completed = EndRunAfter(arrange, move, -1).after;
    ASSERT_EQ(Stored()->GetField(), Flat({{{2, 0}, 4}, {{4, 4}, 6}}));
    for (int frames : {0, 1, 4, 10, 20, 40}) {
        SCOPED_TRACE(frames);
        const auto end = EndRunAfter(arrange, move, frames);
        // Only at zero frames must the store still differ from the completed placement. For the
        // later counts the test leaves open whether the save has already been made.
        if (frames == 0) {
            EXPECT_NE(end.before, completed);
        }
        EXPECT_EQ(end.after, completed);
    }
}

TEST_F(MergedSaveTest, ASavedEmptyTrayKeepsTheBoardAndTheScoreAndDealsATray) {
    // Older versions saved in the middle of a placement, with the tray empty.
    Save({{{1, 1}, 5}, {{3, 2}, 7}}, {}, 50, 60);
    Build();
    // The 5 and the 7 touch no equal die, so resuming has nothing to merge and the board must
    // match cell for cell.
    EXPECT_EQ(Game().FieldNumbers(), Flat({{{1, 1}, 5}, {{3, 2}, 7}}));
    EXPECT_EQ(State().Score(), 50);
    EXPECT_EQ(State().TopScore(), 60);
    EXPECT_FALSE(Tray().bricks.empty());
    // The replacement tray is stored without waiting for a placement, so closing the game now
    // would not deal a different piece next time.
    EXPECT_EQ(Stored()->GetNextBricks(), TrayNumbers());
}

// The name becomes part of the test's name, so it has to be unique and made of letters and digits;
// the text goes into the store as it stands.
struct BrokenSave {
    const char* name;
    std::string text;
};

// A board with one die at (0, 0) and the given tray member.
std::string Field25(const std::string& tray) {
    // The closing brace is added here, so the tray argument must be a whole JSON member without a
    // trailing comma.
    return R"({"field":[1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],)" + tray + "}";
}

class MergedBrokenSaveTest : public MergedModeFixture,
                             public ::testing::WithParamInterface<BrokenSave> {};

TEST_P(MergedBrokenSaveTest, StartsANewGame) {
    // Written straight to the store rather than through Save, so that text no real game state
    // could produce can be tried.
    PrefStore::Current().SetString("Merged", GetParam().text);
    Build();
    EXPECT_EQ(Game().FieldNumbers(), Flat({}));
    EXPECT_EQ(State().Score(), 0);
    EXPECT_FALSE(Tray().bricks.empty());
    // The broken text is replaced in the store as well. Several of the texts hold a 1 at (0, 0),
    // so a save accepted in part would show up as a board that isn't empty.
    EXPECT_EQ(Stored()->GetField(), Flat({}));
}

// Each text has one reason to be turned down. The last is well formed with numbers in range, and
// is refused only because its game is already over.
INSTANTIATE_TEST_SUITE_P(
    Texts, MergedBrokenSaveTest,
    ::testing::Values(BrokenSave{"NotJson", "{\"field\": [1, 2"},
                      BrokenSave{"FieldTooShort", R"({"field":[1,2,3],"nextBricks":[1]})"},
                      BrokenSave{"TrayOfThree", Field25(R"("nextBricks":[1,2,3])")},
                      BrokenSave{"TrayNumberOutOfRange", Field25(R"("nextBricks":[0])")},
                      BrokenSave{"BoardNumberAboveSeven",
                                 R"({"field":[9,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],)"
                                 R"("nextBricks":[1]})"},
                      BrokenSave{"GameOver",
                                 R"({"field":[1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],)"
                                 R"("isGameOver":true,"nextBricks":[1]})"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every test starts from two lone dice that can't merge and a pair in the tray, so a change on the
// board comes from the hammer or from a drop the test makes.
class MergedHammerTest : public MergedModeFixture {
protected:
    void SetUp() override {
        MergedModeFixture::SetUp();
        Save({{{0, 0}, 4}, {{2, 2}, 6}}, {1, 3});
        Build();
    }
    // Looked up on every call, because a test may call Build again and a kept reference would
    // belong to the earlier scene.
    ViewObject& Button() { return *Scene::Find(DestroyButton::ObjectName); }
    DestroyButton& Hammer() { return *Button().GetComponent<DestroyButton>(); }
    void ClickHammer() { driver.Tap(Button().Position()); }
    void TapDie(int x, int y) { driver.Tap(player.CellCenter({x, y})); }
    bool HammerShownOn(const ViewObject& die) { return die.FindChild("HammerImg")->ActiveSelf(); }
};

TEST_F(MergedHammerTest, With24CoinsTheButtonDoesNotArm) {
    UserProgress::Current().SetCoins(24);
    driver.Tick();
    ClickHammer();
    EXPECT_FALSE(Hammer().agreeToDestroy);
    // The toggle works only while the player can't pay: enabled at 24 coins, disabled at 25. A
    // click therefore either flips the hint or arms the hammer.
    EXPECT_TRUE(Button().GetComponent<Toggle>()->IsEnabled());
    // Its toggle shows what the hammer costs.
    EXPECT_TRUE(Button().FindChild("Hint")->ActiveSelf());
    TapDie(2, 2);
    // Longer than the 0.1 s within which a paid blow is charged, so a late charge would be caught
    // too.
    driver.RunSeconds(0.2);
    EXPECT_EQ(At(2, 2), 6);
    EXPECT_EQ(UserProgress::Current().Coins(), 24);
    // Once the player can pay, the shortfall is no longer shown.
    UserProgress::Current().SetCoins(25);
    driver.Tick();
    EXPECT_FALSE(Button().FindChild("Hint")->ActiveSelf());
}

TEST_F(MergedHammerTest, TheShortfallIsPutAwayByAPauseAndNotShownOverThePauseScreen) {
    UserProgress::Current().SetCoins(24);
    driver.Tick();
    ClickHammer();
    ASSERT_TRUE(Button().FindChild("Hint")->ActiveSelf());
    driver.Tap(Scene::Find(main_scene::PauseToggle)->Position());
    driver.RunSeconds(0.5);
    EXPECT_FALSE(Button().FindChild("Hint")->ActiveSelf());
    // Back in play it stays away until the hammer is pressed again.
    driver.Tap(Scene::Find("Paused")->Position());
    driver.RunSeconds(0.5);
    EXPECT_FALSE(Button().FindChild("Hint")->ActiveSelf());
    // One click is enough to bring the hint back, which shows that the pause switched the toggle
    // off; had it only hidden the hint, this click would turn the toggle off instead.
    ClickHammer();
    EXPECT_TRUE(Button().FindChild("Hint")->ActiveSelf());
}

TEST_F(MergedHammerTest, With25CoinsItArmsAndATapRemovesADieAndChargesLater) {
    UserProgress::Current().SetCoins(25);
    driver.Tick();
    EXPECT_FALSE(Button().GetComponent<Toggle>()->IsEnabled());
    ClickHammer();
    ASSERT_TRUE(Hammer().agreeToDestroy);
    // Armed, it says so and offers to cancel.
    ASSERT_NE(Button().FindChild("Armed"), nullptr);
    EXPECT_TRUE(Button().FindChild("Armed")->ActiveSelf());
    EXPECT_EQ(Hammer().icon->sprite, "close");
    // One for each die on the board. The two dice in the tray get none, as the loop below checks.
    EXPECT_EQ(Hammer().hammers.size(), 2u);
    EXPECT_TRUE(HammerShownOn(Game().BrickAt({2, 2})->Object()));
    EXPECT_TRUE(HammerShownOn(Game().BrickAt({0, 0})->Object()));
    for (auto& die : Tray().bricks) EXPECT_FALSE(HammerShownOn(die->Object()));

    TapDie(2, 2);
    // The die leaves the board and the hammer disarms within the tap itself, while the label, the
    // icon and the other die's mark are checked a frame later.
    EXPECT_EQ(At(2, 2), 0);
    EXPECT_FALSE(Hammer().agreeToDestroy);
    // The blow shows over the die's cell.
    ViewObject* blow = Scene::Find("DestroyVFX");
    ASSERT_NE(blow, nullptr);
    EXPECT_NEAR(blow->Position().x, player.CellCenter({2, 2}).x, 1.0f);
    EXPECT_NEAR(blow->Position().y, player.CellCenter({2, 2}).y, 1.0f);
    EXPECT_LE(blow->RectSize().x, Game().GetBrickSize().x);
    driver.Tick();
    EXPECT_FALSE(Button().FindChild("Armed")->ActiveSelf());
    EXPECT_EQ(Hammer().icon->sprite, "hammer");
    EXPECT_FALSE(HammerShownOn(Game().BrickAt({0, 0})->Object()));
    // The charge comes after the removal: still 25 a frame after the tap, 0 once another 0.1 s has
    // run.
    EXPECT_EQ(UserProgress::Current().Coins(), 25);
    driver.RunSeconds(0.1);
    EXPECT_EQ(UserProgress::Current().Coins(), 0);
    EXPECT_EQ(Stored()->GetField(), Flat({{{0, 0}, 4}}));

    // One arming removes one die.
    TapDie(0, 0);
    driver.RunSeconds(0.2);
    EXPECT_EQ(At(0, 0), 4);
}

TEST_F(MergedHammerTest, ClickingTheArmedButtonDisarmsForFree) {
    // More than the price, so a charge made on arming or on cancelling would leave 5 rather than
    // 30.
    UserProgress::Current().SetCoins(30);
    driver.Tick();
    ClickHammer();
    ASSERT_TRUE(Hammer().agreeToDestroy);
    ClickHammer();
    EXPECT_FALSE(Hammer().agreeToDestroy);
    EXPECT_FALSE(HammerShownOn(Game().BrickAt({2, 2})->Object()));
    TapDie(2, 2);
    driver.RunSeconds(0.2);
    EXPECT_EQ(At(2, 2), 6);
    EXPECT_EQ(UserProgress::Current().Coins(), 30);
}

TEST_F(MergedHammerTest, AnArmedHammerWaitsUntilTheBoardHasSettled) {
    UserProgress::Current().SetCoins(25);
    // Two 1s left of (1, 1): the pair 1, 3 dropped on (1, 1) sets off a merge into (1, 1).
    Save({{{0, 1}, 1}, {{0, 2}, 1}, {{4, 4}, 6}}, {1, 3});
    // Replaces the game built in SetUp with the board saved above.
    Build();
    ClickHammer();
    ASSERT_TRUE(Hammer().agreeToDestroy);
    player.DropOn({1, 1});
    // Without a merge still running here, the taps below would prove nothing about waiting.
    ASSERT_FALSE(Game().IsBoardSettled());
    // Taps on the seed and on a walking die while the merge runs remove nothing.
    TapDie(1, 1);
    TapDie(0, 1);
    ASSERT_TRUE(player.WaitUntilReady());
    // The 1 dropped on (1, 1) joins those at (0, 1) and (0, 2) to make a 2 there, and the pair's 3
    // stays on (2, 1). A die removed by either tap would change this board.
    EXPECT_EQ(Game().FieldNumbers(), Flat({{{1, 1}, 2}, {{2, 1}, 3}, {{4, 4}, 6}}));
    EXPECT_EQ(UserProgress::Current().Coins(), 25);
    ASSERT_TRUE(Hammer().agreeToDestroy);

    // Once settled the same hammer works.
    TapDie(4, 4);
    driver.RunSeconds(0.1);
    EXPECT_EQ(At(4, 4), 0);
    EXPECT_EQ(UserProgress::Current().Coins(), 0);
}

TEST_F(MergedHammerTest, ATapDoesNothingWhenTheCoinsWereSpentSinceArming) {
    UserProgress::Current().SetCoins(25);
    driver.Tick();
    ClickHammer();
    ASSERT_TRUE(Hammer().agreeToDestroy);
    // Being able to pay when arming isn't enough: the price is checked again for the tap, and 10
    // coins don't cover 25, so neither the die nor the coins may change.
    UserProgress::Current().SetCoins(10);
    TapDie(2, 2);
    driver.RunSeconds(0.2);
    EXPECT_EQ(At(2, 2), 6);
    EXPECT_EQ(UserProgress::Current().Coins(), 10);
}

}  // namespace
}  // namespace quorvel
