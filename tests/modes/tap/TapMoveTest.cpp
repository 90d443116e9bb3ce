// Moves of the tap-merge game through the main scene: a merge and what follows it (the walk,
// the fall, the refill from above), a tap that merges nothing, taps while a move runs, and the
// end of a game.

#include <cmath>

#include "TapModeFixture.h"
#include "app/GameSelector.h"
#include "engine/Scene.h"

namespace quorvel {
namespace {

struct MergeCase {
    const char* name;
    TapModeFixture::Picture before;
    GridCoord tap;
    TapModeFixture::Picture after;  // "?" for the new bricks
    int gain;
    // Rows every new brick falls by; the lowest new row starts just above the board.
    int drop;

    friend void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }
};

class TapMergeTest : public TapModeFixture, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(TapMergeTest, TheGroupWalksInTheBricksAboveFallAndNewOnesDropInFromAbove) {
    const MergeCase& c = GetParam();
    Save(c.before, 10, 40);
    Build();
    std::vector<Ref<NumberedBrick>> group;
    const int number = At(c.tap.x, c.tap.y);
    for (int x = 0; x < Columns; ++x)
        for (int y = 0; y < Rows; ++y)
            if (GridCoord{x, y} != c.tap &&
                Flat(c.before)[GameState::FieldIndex({x, y}, Rows)] == number) {
                // Only the tapped brick's own group walks; the pictures hold no other bricks of
                // its number.
                group.emplace_back(Game().BrickAt({x, y}));
            }
    const std::vector<int> savedBefore = Stored()->GetField();

    player.TapCell(c.tap);
    EXPECT_TRUE(Game().isAnimating);
    // Part of the way: none has arrived, and the farthest stand between cells (nearer ones
    // wait for them).
    driver.RunFrames(3);
    int between = 0;
    for (const Ref<NumberedBrick>& walker : group) {
        ASSERT_TRUE(walker) << "a walker arrived at once";
        const Point2 at = walker->Object().Rect().anchoredPosition;
        bool onACell = false;
        for (int x = 0; x < Columns; ++x) {
            for (int y = 0; y < Rows; ++y) {
                const Point2 cell = Game().GetBrickPosition(ToPoint2({x, y}));
                onACell =
                    onACell || (std::abs(cell.x - at.x) < 0.5f && std::abs(cell.y - at.y) < 0.5f);
            }
        }
        between += !onACell;
    }
    EXPECT_GT(between, 0) << "the group jumped instead of walking";

    // The refill is saved the moment its bricks are made, before they have fallen in.
    const Point2 cell = Game().GetBrickSize();
    for (int frame = 0; frame < 600 && Stored()->GetField() == savedBefore; ++frame) driver.Tick();
    ASSERT_NE(Stored()->GetField(), savedBefore) << "the refill was never saved";
    EXPECT_EQ(Stored()->GetField(), Numbers());
    EXPECT_EQ(Stored()->Score(), 10 + c.gain);
    for (const Ref<NumberedBrick>& walker : group)
        EXPECT_FALSE(walker) << "a walker outlived its walk";
    for (GridCoord n : NewCells(c.after)) {
        NumberedBrick* brick = Game().BrickAt(n);
        ASSERT_NE(brick, nullptr);
        const float above =
            (brick->Object().Rect().anchoredPosition.y - Game().GetBrickPosition(ToPoint2(n)).y) /
            cell.y;
        // At most one frame of the eased fall has passed.
        EXPECT_GT(above, static_cast<float>(c.drop) - 0.05f) << n.x << "," << n.y;
        EXPECT_LE(above, static_cast<float>(c.drop)) << n.x << "," << n.y;
    }

    ASSERT_TRUE(player.WaitUntilReady());
    std::vector<int> expected = Flat(c.after);
    for (GridCoord n : NewCells(c.after)) {
        const int drawn = At(n.x, n.y);
        // The largest number here is 8, so new bricks are 1 to 5.
        EXPECT_GE(drawn, 1);
        EXPECT_LE(drawn, 5);
        expected[GameState::FieldIndex(n, Rows)] = drawn;
    }
    EXPECT_EQ(Numbers(), expected);
    EXPECT_EQ(player.LiveBoard(), expected);
    EXPECT_EQ(State().Score(), 10 + c.gain);
    EXPECT_EQ(State().TopScore(), 40);
    EXPECT_EQ(Stored()->GetField(), expected);
    EXPECT_FALSE(Stored()->IsGameOver());
}

INSTANTIATE_TEST_SUITE_P(
    Groups, TapMergeTest,
    ::testing::Values(
        // A 2 with two 2 neighbours becomes a 3; both cleared columns drop by one.
        MergeCase{"TwoNeighboursInARow",
                  {"7 8 7 8 7",  //
                   "8 7 8 7 8",  //
                   "7 8 7 8 7",  //
                   "8 7 8 7 8",  //
                   "7 8 7 8 7",  //
                   "2 2 2 7 8"},
                  {1, 0},
                  {"? 8 ? 8 7",  //
                   "7 7 7 7 8",  //
                   "8 8 8 8 7",  //
                   "7 7 7 7 8",  //
                   "8 8 8 8 7",  //
                   "7 3 7 7 8"},
                  3,
                  1},
        // The tapped brick sits on its partner: the partner walks up, the new 4 falls into
        // row 0 with the rest of the column, and one brick enters at the top.
        MergeCase{"OneClearedCellInRowZero",
                  {"8 7 8 7 8",  //
                   "7 8 7 8 7",  //
                   "8 7 8 7 8",  //
                   "7 8 7 8 7",  //
                   "3 7 8 7 8",  //
                   "3 8 7 8 7"},
                  {0, 1},
                  {"? 7 8 7 8",  //
                   "8 8 7 8 7",  //
                   "7 7 8 7 8",  //
                   "8 8 7 8 7",  //
                   "7 7 8 7 8",  //
                   "4 8 7 8 7"},
                  4,
                  1},
        // Four 1s in an L walk three cells at most; the column that lost two cells makes the
        // new bricks fall by two rows, all of them.
        MergeCase{"AnLWhoseColumnLosesTwoCells",
                  {"8 7 8 7 8",  //
                   "7 8 7 8 7",  //
                   "8 7 8 7 8",  //
                   "7 8 7 8 7",  //
                   "8 7 1 7 8",  //
                   "1 1 1 8 7"},
                  {0, 0},
                  {"8 ? ? 7 8",  //
                   "7 7 ? 8 7",  //
                   "8 8 8 7 8",  //
                   "7 7 7 8 7",  //
                   "8 8 8 7 8",  //
                   "2 7 7 8 7"},
                  2,
                  2}),
    [](const auto& info) { return std::string(info.param.name); });

using TapMoveTest = TapModeFixture;

const TapModeFixture::Picture Checkered = {"8 7 8 7 8",  //
                                           "7 8 7 8 7",  //
                                           "8 7 8 7 8",  //
                                           "7 8 7 8 7",  //
                                           "8 7 8 7 8",  //
                                           "7 8 7 8 7"};

TEST_F(TapMoveTest, ABrickWithoutAnEqualNeighbourShakesAndNothingElseHappens) {
    TapModeFixture::Picture board = Checkered;
    board[5] = "2 2 7 8 7";
    Save(board, 10, 40);
    Build();
    const std::vector<int> before = Numbers();
    ViewObject& face = *Game().BrickAt({3, 3})->Object().FindChild("Image");

    player.TapCell({3, 3});
    driver.RunFrames(3);
    EXPECT_NE(face.Rect().anchoredPosition.x, 0.0f) << "no nudge";
    ASSERT_TRUE(player.WaitUntilReady());
    driver.RunSeconds(0.3);
    EXPECT_EQ(face.Rect().anchoredPosition, (Point2{0.0f, 0.0f}));
    EXPECT_EQ(Numbers(), before);
    EXPECT_EQ(player.LiveBoard(), before);
    EXPECT_EQ(State().Score(), 10);
    EXPECT_EQ(Stored()->GetField(), before);
    EXPECT_FALSE(Stored()->IsGameOver());
    // The board still takes a move; once its effects are over, the still screen costs nothing.
    TapAndSettle(0, 0);
    EXPECT_EQ(State().Score(), 13);
    driver.RunSeconds(3.0);
    EXPECT_FALSE(driver.GetEngine().IsBusy());
}

// The hint shows on the first start only; the tap that dismisses it is a move like any other.
TEST_F(TapMoveTest, TheFirstRunHintShowsOnceAndItsDismissingTapPlays) {
    PrefStore::Current().DeleteKey(HintKey());
    TapModeFixture::Picture board = Checkered;
    board[5] = "2 2 7 8 7";
    Save(board, 0, 0);
    Build();
    ASSERT_NE(Scene::Find("FirstRunHint"), nullptr);
    TapAndSettle(0, 0);
    EXPECT_EQ(Scene::Find("FirstRunHint"), nullptr);
    EXPECT_EQ(State().Score(), 3);
    Build();
    EXPECT_EQ(Scene::Find("FirstRunHint"), nullptr);
}

// The three 8s at the top right are tapped again and again while the 2s at the bottom left
// merge, fall and refill; none of those taps counts, and the 8s are there to be merged after.
TEST_F(TapMoveTest, TapsWhileAMoveRunsAreIgnored) {
    TapModeFixture::Picture board = Checkered;
    board[0] = "7 8 7 8 8";
    board[1] = "8 7 8 7 8";
    board[2] = "8 7 8 7 9";
    board[5] = "2 2 7 8 7";
    Save(board, 0, 0);
    Build();
    player.TapCell({0, 0});
    int ignored = 0;
    while (Game().isAnimating) {
        player.TapCell({4, 5});
        ++ignored;
        driver.RunFrames(3);
    }
    EXPECT_GT(ignored, 10);
    ASSERT_TRUE(player.WaitUntilReady());
    EXPECT_EQ(State().Score(), 3);
    EXPECT_EQ(At(3, 5), 8);
    EXPECT_EQ(At(4, 5), 8);
    EXPECT_EQ(At(4, 4), 8);
    TapAndSettle(4, 5);
    EXPECT_EQ(State().Score(), 12);
}

// A checkerboard of 8s and 9s with two 6s at the top left: their merge leaves one cell, whose
// new brick (1 to 5) can equal none of its neighbours.
TEST_F(TapMoveTest, ARefillThatLeavesNoTwoEqualBricksTouchingEndsTheGameOnce) {
    Save({"6 6 9 8 9",  //
          "8 9 8 9 8",  //
          "9 8 9 8 9",  //
          "8 9 8 9 8",  //
          "9 8 9 8 9",  //
          "8 9 8 9 8"},
         20, 20);
    Build();
    int gameOvers = 0;
    Subscription counting = Game().GameOver.Subscribe([&] { ++gameOvers; });
    ViewObject* panel = Scene::Find(main_scene::GameOver);
    EXPECT_EQ(panel, nullptr) << "the panel shows before the game is over";

    TapAndSettle(0, 5);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_TRUE(State().IsGameOver());
    EXPECT_TRUE(Stored()->IsGameOver());
    EXPECT_EQ(Stored()->GetField(), Numbers());
    EXPECT_EQ(Stored()->Score(), 27);
    EXPECT_NE(Scene::Find(main_scene::GameOver), nullptr);

    // Locked for good: taps where the bricks are change nothing and end nothing again.
    const std::vector<int> over = Numbers();
    for (GridCoord cell : {GridCoord{0, 5}, GridCoord{2, 2}, GridCoord{4, 0}}) player.TapCell(cell);
    driver.RunSeconds(1.0);
    EXPECT_EQ(Numbers(), over);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_EQ(State().Score(), 27);
}

}  // namespace
}  // namespace quorvel
