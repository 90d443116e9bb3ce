// Merges, blasts, dealing and the end of the dice game, played through pointer input.

#include <algorithm>

#include "MergedModeFixture.h"

namespace quorvel {
namespace {

using MergedMergeTest = MergedModeFixture;

struct ThreeThrees {
    const char* name;
    MergedModeFixture::Board board;
    GridCoord drop;
};

class MergedGroupTest : public MergedModeFixture,
                        public ::testing::WithParamInterface<ThreeThrees> {};

TEST_P(MergedGroupTest, ThreeEqualDiceMergeIntoTheDroppedOne) {
    Save(GetParam().board, {3}, 10);
    Build();
    const GridCoord drop = GetParam().drop;
    DropAndSettle(drop.x, drop.y);

    Board expected;
    expected[{drop.x, drop.y}] = 4;
    EXPECT_EQ(Game().FieldNumbers(), Flat(expected));
    EXPECT_EQ(State().Score(), 14);
    EXPECT_EQ(Game().BrickAt(drop)->ColorIndex(), 3);
    // Only the merged die is left on the board's view: the walkers are gone.
    int dice = 0;
    for (size_t i = 0; i < Game().fieldTransform->ChildCount(); ++i)
        dice += Game().fieldTransform->Child(i).GetComponent<MergedBrick>() != nullptr;
    EXPECT_EQ(dice, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, MergedGroupTest,
    ::testing::Values(ThreeThrees{"AtTheEndOfARow", {{{0, 0}, 3}, {{1, 0}, 3}}, {2, 0}},
                      // The middle die has the most neighbours; the dropped one still wins.
                      ThreeThrees{"BesideTheMiddle", {{{1, 1}, 3}, {{1, 2}, 3}}, {1, 0}},
                      ThreeThrees{"InACorner", {{{3, 4}, 3}, {{4, 3}, 3}}, {4, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MergedMergeTest, TwoEqualDiceAndAnUnequalOneDoNotMerge) {
    Save({{{0, 0}, 3}, {{1, 0}, 3}}, {2});
    Build();
    DropAndSettle(2, 0);
    EXPECT_EQ(Game().FieldNumbers(), Flat({{{0, 0}, 3}, {{1, 0}, 3}, {{2, 0}, 2}}));
    EXPECT_EQ(State().Score(), 0);
}

TEST_F(MergedMergeTest, APairResolvesItsSmallerNumberFirst) {
    // The pair 5, 2 lands on (2, 2) and (3, 2): the 5 next to two 5s, the 2 next to two 2s.
    Save({{{2, 0}, 5}, {{2, 1}, 5}, {{3, 3}, 2}, {{3, 4}, 2}}, {5, 2});
    Build();
    std::vector<int> scores;
    Subscription watch =
        State().StateUpdate().Subscribe([&] { scores.push_back(State().Score()); });
    DropAndSettle(2, 2);

    EXPECT_EQ(scores, (std::vector<int>{3, 9}));
    EXPECT_EQ(Game().FieldNumbers(), Flat({{{2, 2}, 6}, {{3, 2}, 3}}));
}

TEST_F(MergedMergeTest, AChainMergesOnAndTheSavedBoardFollowsItToTheEnd) {
    // A 3 dropped on (0, 0) makes a 4 there, which then takes the two 4s above it.
    Save({{{1, 0}, 3}, {{2, 0}, 3}, {{0, 1}, 4}, {{0, 2}, 4}}, {3});
    Build();
    DropAndSettle(0, 0);
    driver.RunSeconds(1.0);
    EXPECT_EQ(Game().FieldNumbers(), Flat({{{0, 0}, 5}}));
    EXPECT_EQ(State().Score(), 9);
    // The chain ran on past the placement's own save; its end was saved too.
    EXPECT_EQ(Stored()->GetField(), Game().FieldNumbers());
    EXPECT_EQ(Stored()->Score(), 9);
}

TEST_F(MergedMergeTest, ThreeSevensBlastTheirBlockAwayWithoutACoin) {
    // Sevens on (1, 2) and (2, 3), a 7 dropped on (2, 2); dice around the block and beyond it.
    Board board{{{1, 2}, 7}, {{2, 3}, 7}, {{1, 1}, 5}, {{3, 1}, 4},
                {{3, 3}, 2}, {{3, 2}, 1}, {{4, 2}, 6}, {{0, 0}, 2}};
    Save(board, {7}, 20);
    Build();
    Game().coinProbability = 1.0f;
    const int coins = UserProgress::Current().Coins();
    player.DropOn({2, 2});
    ASSERT_EQ(At(2, 2), 7);

    // The merged die becomes an 8 and vanishes at once, its neighbours a quarter second later.
    double t = 0.0;
    while (At(2, 2) != 0 && t < 2.0) {
        driver.Tick();
        t += HeadlessDriver::FrameSeconds;
    }
    ASSERT_EQ(At(2, 2), 0);
    EXPECT_EQ(State().Score(), 28);
    EXPECT_EQ(At(1, 1), 5);
    // Nothing is saved while the tray is empty: a game closed now comes back as before the drop.
    EXPECT_EQ(Stored()->GetField(), Flat(board));
    ViewObject* blast = Scene::Find("DestroyVFX");
    ASSERT_NE(blast, nullptr);
    // Three empty cells and the two gaps between them.
    const float empty = Resources::LoadTemplate("MergedEmptyBrick")->rect.sizeDelta.x;
    const float cell = Game().GetBrickSize().x;
    ASSERT_LT(empty, cell);
    EXPECT_NEAR(blast->RectSize().x, 3 * empty + 2 * (cell - empty), 0.01f);
    EXPECT_NEAR(blast->RectSize().y, blast->RectSize().x, 0.01f);
    EXPECT_NEAR(blast->Position().x, player.CellCenter({2, 2}).x, 0.01f);
    EXPECT_NEAR(blast->Position().y, player.CellCenter({2, 2}).y, 0.01f);

    driver.RunSeconds(0.2);
    EXPECT_EQ(At(1, 1), 5);
    driver.RunSeconds(0.1);
    EXPECT_EQ(Game().FieldNumbers(), Flat({{{4, 2}, 6}, {{0, 0}, 2}}));
    EXPECT_EQ(Stored()->GetField(), Flat(board));

    // The placement goes on after the blast's second: the effect goes, a new tray comes.
    driver.RunSeconds(0.6);
    EXPECT_NE(Scene::Find("DestroyVFX"), nullptr);
    EXPECT_TRUE(Tray().bricks.empty());
    driver.RunSeconds(0.35);
    EXPECT_EQ(Scene::Find("DestroyVFX"), nullptr);
    ASSERT_TRUE(player.WaitUntilReady(0.2));
    EXPECT_EQ(UserProgress::Current().Coins(), coins);
}

TEST_F(MergedMergeTest, AnUpgradeToSevenWinsACoinWithItsEffect) {
    Save({{{0, 0}, 6}, {{1, 0}, 6}}, {6});
    Build();
    Game().coinProbability = 1.0f;
    player.DropOn({2, 0});
    driver.RunSeconds(0.5);
    EXPECT_EQ(At(2, 0), 7);
    EXPECT_EQ(UserProgress::Current().Coins(), 1);
    EXPECT_NE(Scene::Find("CoinVFX"), nullptr);
    driver.RunSeconds(1.6);
    EXPECT_EQ(Scene::Find("CoinVFX"), nullptr);
}

TEST_F(MergedMergeTest, APairBecomesASingleDieWhenNoTwoFreeCellsTouch) {
    Board board = Patterned();
    board.erase({0, 0});
    board.erase({2, 2});
    board.erase({4, 4});
    Save(board, {4, 1});
    Build();
    EXPECT_EQ(TrayNumbers(), (std::vector<int>{4}));
    EXPECT_FALSE(Game().nextBrickAnimator->ActiveSelf());

    // Two touching free cells: the saved pair comes back as it was, with its indicator.
    board.erase({2, 3});
    Save(board, {4, 1});
    Build();
    EXPECT_EQ(TrayNumbers(), (std::vector<int>{4, 1}));
    EXPECT_TRUE(Game().nextBrickAnimator->ActiveSelf());
}

TEST_F(MergedMergeTest, FreshPairsNeverShowEqualPips) {
    int pairs = 0;
    for (int game = 0; game < 60; ++game) {
        PrefStore::Current().DeleteKey("Merged");
        Build();
        std::vector<int> tray = TrayNumbers();
        ASSERT_FALSE(tray.empty());
        for (int n : tray) {
            EXPECT_GE(n, 1);
            EXPECT_LE(n, 6);
        }
        if (tray.size() == 2) {
            ++pairs;
            EXPECT_NE(tray[0], tray[1]);
        }
    }
    EXPECT_GT(pairs, 10);
}

TEST_F(MergedMergeTest, FillingTheLastFreeCellEndsTheGameOnce) {
    Board board = Patterned();
    board.erase({4, 4});
    // A 3 on (4, 4) merges with nothing: (4, 3) holds 5 and (3, 4) holds 6.
    Save(board, {3}, 40);
    Build();
    int overs = 0;
    Subscription watch = Game().GameOver.Subscribe([&] { ++overs; });
    DropAndSettle(4, 4);
    driver.RunSeconds(1.0);

    EXPECT_EQ(overs, 1);
    EXPECT_TRUE(State().IsGameOver());
    EXPECT_TRUE(Stored()->IsGameOver());
    // The next tray was dealt before the end was found.
    EXPECT_EQ(Tray().bricks.size(), 1u);

    // A new start after the end begins an empty board.
    driver.GetEngine().ReloadScene();
    driver.RunFrames(2);
    EXPECT_EQ(Game().FieldNumbers(), Flat({}));
    EXPECT_EQ(State().Score(), 0);
    EXPECT_FALSE(Stored()->IsGameOver());
}

}  // namespace
}  // namespace quorvel
