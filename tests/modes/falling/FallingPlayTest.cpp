// Playing the falling-brick mode through its three input sources: the start, the descent, the
// arrow keys, the swipe area, the column strips, landing with its merges and chains, and the
// end of a game.

#include <algorithm>
#include <set>

#include "FallingModeFixture.h"
#include "board/PlacementPreview.h"
#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "shell/GameOverPanel.h"

namespace quorvel {
namespace {

using FallingPlayTest = FallingModeFixture;

// Alternating numbers that never merge with their side or upper neighbours.
FallingModeFixture::Board Stack(int column, int height, FallingModeFixture::Board board = {}) {
    for (int y = 0; y < height; ++y) board[{column, y}] = y % 2 == 0 ? 2 : 4;
    return board;
}

TEST_F(FallingPlayTest, ANewGameHasEachBottomNumberOnceAndItsBrickAtTheTopCentre) {
    Unlock();
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        PrefStore::Current().DeleteKey(Id);
        Random::Seed(seed);
        Build();
        std::vector<int> bottom;
        for (int x = 0; x < Columns; ++x) bottom.push_back(At(x, 0));
        std::sort(bottom.begin(), bottom.end());
        EXPECT_EQ(bottom, (std::vector<int>{2, 4, 8, 16, 32}));
        EXPECT_EQ(Current(), (GridCoord{2, 6}));
        const std::set<int> spawned{2, 4, 8, 16};
        EXPECT_TRUE(spawned.count(At(2, 6)));
        EXPECT_TRUE(spawned.count(Game().nextBrick->Number()));
        int bricks = 0;
        for (int v : Game().FieldNumbers()) bricks += v > 0;
        EXPECT_EQ(bricks, Columns + 1);

        EXPECT_EQ(Stored()->GetField(), Game().FieldNumbers());
        EXPECT_EQ(Stored()->CurrentBrick(), Current());
        EXPECT_EQ(Stored()->NextBrick(), Game().nextBrick->Number());
        EXPECT_EQ(Stored()->Score(), 0);
    }
}

TEST_F(FallingPlayTest, TheColumnStripsAlternateInShadeInColumnOrder) {
    Play({{{2, 6}, 4}}, {2, 6}, 8);
    ViewObject& strips = *Game().columnsParent;
    ASSERT_EQ(strips.ChildCount(), static_cast<size_t>(Columns));
    for (int i = 0; i < Columns; ++i) {
        ViewObject& strip = strips.Child(static_cast<size_t>(i));
        EXPECT_FLOAT_EQ(strip.GetComponent<Image>()->color.a, i % 2 == 1 ? 0.55f : 0.2f);
        // Each covers its column of the board from the bottom row to the top.
        const auto corners = strip.GetWorldCorners();
        const Point2 bottom = Game().CellWorldCenter({i, 0});
        const Point2 top = Game().CellWorldCenter({i, Rows - 1});
        EXPECT_NEAR((corners[0].x + corners[2].x) * 0.5f, bottom.x, 0.5f);
        EXPECT_LT(corners[0].y, bottom.y);
        EXPECT_GT(corners[2].y, top.y);
    }
}

TEST_F(FallingPlayTest, TheBrickStepsDownOnceASecondAndEveryStepIsSaved) {
    Play({{{2, 6}, 4}, {{0, 0}, 2}}, {2, 6}, 8);
    driver.RunSeconds(0.9);
    EXPECT_EQ(Current(), (GridCoord{2, 6}));
    EXPECT_EQ(Stored()->CurrentBrick(), (GridCoord{2, 6}));
    driver.RunSeconds(0.2);
    EXPECT_EQ(Current(), (GridCoord{2, 5}));
    EXPECT_EQ(At(2, 5), 4);
    EXPECT_EQ(At(2, 6), 0);
    EXPECT_EQ(Stored()->CurrentBrick(), (GridCoord{2, 5}));
    EXPECT_EQ(Stored()->GetField(), Game().FieldNumbers());
    driver.RunSeconds(1.0);
    EXPECT_EQ(Current(), (GridCoord{2, 4}));
    // Drawn where its cell is, at once.
    const Point2 centre = Game().CellWorldCenter({2, 4});
    EXPECT_NEAR(Game().BrickAt({2, 4})->Object().Position().x, centre.x, 0.5f);
    EXPECT_NEAR(Game().BrickAt({2, 4})->Object().Position().y, centre.y, 0.5f);
}

TEST_F(FallingPlayTest, ArrowKeysMoveAColumnUnlessAWallOrABrickIsInTheWay) {
    // Column 3 stands as high as the brick's row.
    Play(Stack(3, 6, {{{2, 5}, 8}}), {2, 5}, 16);
    driver.KeyDown(Key::Right);
    EXPECT_EQ(Current(), (GridCoord{2, 5}));
    driver.KeyDown(Key::Left);
    EXPECT_EQ(Current(), (GridCoord{1, 5}));
    EXPECT_EQ(At(1, 5), 8);
    EXPECT_EQ(At(2, 5), 0);
    driver.KeyDown(Key::Left);
    driver.KeyDown(Key::Left);
    EXPECT_EQ(Current(), (GridCoord{0, 5}));
    // Sideways moves wait for the next step to be saved.
    EXPECT_EQ(Stored()->CurrentBrick(), (GridCoord{2, 5}));
    driver.RunSeconds(1.0);
    EXPECT_EQ(Current(), (GridCoord{0, 4}));
    EXPECT_EQ(Stored()->CurrentBrick(), (GridCoord{0, 4}));
    EXPECT_EQ(Stored()->GetField(), Game().FieldNumbers());
}

// Without a tap move before it, a down command only hurries the next step, which comes once a
// tenth of a second has gathered; the pace is one step a second again after it.
TEST_F(FallingPlayTest, TheDownKeyAloneBringsTheNextStepAfterATenthOfASecond) {
    Play({{{2, 6}, 4}, {{0, 0}, 2}}, {2, 6}, 8);
    while (Current().y == 6) driver.Tick();
    driver.KeyDown(Key::Down);
    driver.RunFrames(3);
    EXPECT_EQ(Current().y, 5);
    driver.RunFrames(4);
    EXPECT_EQ(Current().y, 4);
    EXPECT_FALSE(Game().isFalling);
    driver.RunSeconds(0.8);
    EXPECT_EQ(Current().y, 4);
    driver.RunSeconds(0.3);
    EXPECT_EQ(Current().y, 3);
}

TEST_F(FallingPlayTest, ATapOnAStripJumpsThereAndTheReleaseDropsTheBrickFast) {
    Play({{{2, 6}, 4}, {{0, 0}, 2}, {{4, 0}, 8}}, {2, 6}, 16);
    player.TapColumn(4);
    EXPECT_EQ(Current().x, 4);
    EXPECT_TRUE(Game().isFalling);
    // Five rows at fallSpeed, far quicker than the ordinary pace.
    driver.RunSeconds(5.0 / Game().fallSpeed + 0.05);
    EXPECT_EQ(Current(), (GridCoord{4, 1}));
    Settle();
    EXPECT_EQ(At(4, 1), 4);
    EXPECT_EQ(Current(), (GridCoord{2, 6}));
    EXPECT_EQ(At(2, 6), 16);
    EXPECT_FALSE(Game().isFalling);
    EXPECT_EQ(Stored()->GetField(), Game().FieldNumbers());
}

TEST_F(FallingPlayTest, TheStripsTakeTapsMadeOnTheBricksLyingInThem) {
    Play({{{2, 6}, 4}, {{0, 0}, 2}}, {2, 6}, 16);
    driver.Tap(Game().CellWorldCenter({0, 0}));
    EXPECT_EQ(Current().x, 0);
}

TEST_F(FallingPlayTest, ATapPastABrickOnTheRowLeavesTheBrickButStillDropsIt) {
    Play(Stack(3, 4, {{{2, 3}, 16}}), {2, 3}, 8);
    player.TapColumn(4);
    EXPECT_EQ(Current().x, 2);
    EXPECT_TRUE(Game().isFalling);
    Settle();
    EXPECT_EQ(At(2, 0), 16);
}

TEST_F(FallingPlayTest, ADragOverTheStripsCarriesTheBrickUpToABrickInTheWay) {
    Play(Stack(0, 4, {{{3, 3}, 16}}), {3, 3}, 8);
    player.DragAcross(3, 0);
    EXPECT_EQ(Current().x, 1);
    EXPECT_TRUE(Game().isFalling);
}

TEST_F(FallingPlayTest, ASwipeMovesAColumnPerMoveThresholdAndItsReleaseAddsNothing) {
    Play({{{0, 6}, 4}, {{4, 0}, 2}}, {0, 6}, 8);
    player.SwipeColumns(3);
    EXPECT_EQ(Current().x, 3);
    player.SwipeColumns(-1);
    EXPECT_EQ(Current().x, 2);
    EXPECT_FALSE(Game().isFalling);
}

TEST_F(FallingPlayTest, AShortSwipeMovesOneColumnAndAClickHurriesTheNextStep) {
    Play({{{2, 6}, 4}, {{4, 0}, 2}}, {2, 6}, 8);
    const float between = (player.SwipePixels() + player.MovePixels()) * 0.5f;
    player.Flick(-between);
    EXPECT_EQ(Current().x, 1);
    player.Flick(between);
    EXPECT_EQ(Current().x, 2);
    // A click: the next step comes within a tenth of a second, and no fast fall.
    player.Flick(0.0f);
    driver.RunSeconds(0.1);
    EXPECT_EQ(Current(), (GridCoord{2, 5}));
    EXPECT_FALSE(Game().isFalling);
    // A drag downwards hurries the step too.
    while (Current().y == 5) driver.Tick();
    player.SwipeDown();
    driver.RunSeconds(0.1);
    EXPECT_EQ(Current(), (GridCoord{2, 3}));
}

struct ScreenCase {
    const char* name;
    Point2 screen;
    bool moves;
};

void PrintTo(const ScreenCase& value, std::ostream* out) {
    *out << value.name;
}

class FallingThresholdTest : public FallingModeFixture,
                             public ::testing::WithParamInterface<ScreenCase> {};

// The thresholds scale with the screen: a 15-pixel flick is a swipe on a half-size window
// (whose swipe threshold is 10 pixels) and a click on the reference screen (20 pixels).
TEST_P(FallingThresholdTest, ThresholdsScaleWithTheScreen) {
    Play({{{2, 6}, 4}, {{4, 0}, 2}}, {2, 6}, 8, GetParam().screen);
    player.Flick(15.0f);
    EXPECT_EQ(Current().x, GetParam().moves ? 3 : 2);
    // A drag of one move threshold and a half moves one column on either.
    player.SwipeColumns(-1);
    EXPECT_EQ(Current().x, GetParam().moves ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, FallingThresholdTest,
                         ::testing::Values(ScreenCase{"Half", {540, 960}, true},
                                           ScreenCase{"Reference", {1080, 1920}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FallingPlayTest, ALandingMergesSettlesAndChainsWithVisibleAnimations) {
    // The 4 lands on the 4 below: an 8 falls beside the other 8, and they make 16.
    Play({{{2, 6}, 4}, {{2, 0}, 4}, {{1, 0}, 8}}, {2, 6}, 2);
    std::set<std::string> clips;
    std::set<std::string> gains;
    auto watch = [&] {
        ViewObject& board = *Game().fieldTransform->Parent();
        for (size_t i = 0; i < board.ChildCount(); ++i)
            if (board.Child(i).Name() == "ScoreVFX")
                if (auto* label = board.Child(i).GetComponentInChildren<Text>())
                    gains.insert(label->text);
        for (int x = 0; x < Columns; ++x)
            for (int y = 0; y < Rows; ++y)
                if (NumberedBrick* brick = Game().BrickAt({x, y}))
                    if (auto* animator = brick->Object().GetComponent<Animator>();
                        animator && animator->IsPlaying())
                        clips.insert(animator->CurrentClip());
    };
    player.TapColumn(2);
    for (int i = 0; i < 600 && (Game().IsAnimating() || Game().isFalling); ++i) {
        driver.Tick();
        watch();
    }
    EXPECT_EQ(Game().FieldNumbers(), Flat({{{2, 0}, 16}, {{2, 6}, 2}}));
    EXPECT_EQ(State().Score(), 8 + 16);
    EXPECT_EQ(Stored()->Score(), 24);
    EXPECT_TRUE(clips.count("Land"));
    EXPECT_TRUE(clips.count("Merge"));
    EXPECT_TRUE(clips.count(GameController_2048Bricks::AppearTrigger));
    // Each merge's points float up where it was made.
    EXPECT_EQ(gains, (std::set<std::string>{"+8", "+16"}));
    // Once the new brick has come in, the only work left is its descent.
    driver.RunSeconds(0.5);
    EXPECT_TRUE(Busy());
}

TEST_F(FallingPlayTest, TwoGroupsMadeByOneSettlingBothMerge) {
    // The landed 4 takes the 4 beside it; the 2 above that falls next to the other 2 while the
    // new 8 meets the 8 on its right: one step, two groups.
    Play({{{2, 6}, 4},
          {{0, 0}, 128},
          {{0, 1}, 2},
          {{1, 0}, 32},
          {{1, 1}, 4},
          {{1, 2}, 2},
          {{2, 0}, 256},
          {{3, 0}, 64},
          {{3, 1}, 8}},
         {2, 6}, 2);
    player.TapColumn(2);
    for (int i = 0; i < 600 && (Game().IsAnimating() || Game().isFalling); ++i) driver.Tick();
    EXPECT_EQ(Game().FieldNumbers(), Flat({{{0, 0}, 128},
                                           {{1, 0}, 32},
                                           {{1, 1}, 4},
                                           {{2, 0}, 256},
                                           {{2, 1}, 16},
                                           {{3, 0}, 64},
                                           {{2, 6}, 2}}));
    EXPECT_EQ(State().Score(), 8 + 16 + 4);
    EXPECT_EQ(Stored()->Score(), 28);
}

TEST_F(FallingPlayTest, TheCellTheBrickWouldLandOnIsShownAndFollowsIt) {
    Play(Stack(0, 3, {{{2, 6}, 4}, {{2, 0}, 8}}), {2, 6}, 16);
    PlacementPreview& preview = *Game().placementPreview;
    EXPECT_EQ(preview.Cells(), (std::vector<GridCoord>{{2, 1}}));
    driver.KeyDown(Key::Left);
    driver.KeyDown(Key::Left);
    EXPECT_EQ(preview.Cells(), (std::vector<GridCoord>{{0, 3}}));
    // In the brick's colour, lighter.
    ViewObject* ghost = Game().fieldTransform->FindChild("PlacementGhost");
    ASSERT_NE(ghost, nullptr);
    const ColorRgba brick = Game().BrickAt(Current())->sprite->color;
    const ColorRgba shown = ghost->GetComponent<Image>()->color;
    EXPECT_EQ((std::vector<float>{shown.r, shown.g, shown.b}),
              (std::vector<float>{brick.r, brick.g, brick.b}));
    EXPECT_LT(shown.a, 1.0f);
    // Gone once the brick has come down on it, and back for the next brick.
    player.TapColumn(0);
    driver.RunSeconds(0.3);
    EXPECT_TRUE(preview.Cells().empty());
    Settle();
    EXPECT_EQ(preview.Cells(), (std::vector<GridCoord>{{2, 1}}));
}

TEST_F(FallingPlayTest, TheFirstRunHintShowsOnceAndTheFirstPressStillPlays) {
    Play({{{2, 6}, 4}, {{0, 0}, 2}}, {2, 6}, 16);
    PrefStore::Current().DeleteKey(HintKey());
    Build();
    ViewObject* hint = Game().Object().FindChild("FirstRunHint");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->ActiveSelf());
    player.TapColumn(4);
    EXPECT_EQ(Current().x, 4);
    EXPECT_FALSE(hint->ActiveSelf());
    Build();
    EXPECT_FALSE(Game().Object().FindChild("FirstRunHint")->ActiveSelf());
}

TEST_F(FallingPlayTest, TheGameEndsWhenTheTopCentreIsTakenOnceTheBoardHasSettled) {
    Play(Stack(2, 6, {{{2, 6}, 8}, {{0, 0}, 2}}), {2, 6}, 16, {540, 960});
    driver.RunSeconds(1.1);
    Settle();
    ASSERT_TRUE(player.IsGameOver());
    EXPECT_TRUE(Scene::Find(main_scene::GameOver)->ActiveSelf());
    // Nothing new came in, and the preview keeps its number.
    EXPECT_EQ(Game().nextBrick->Number(), 16);
    EXPECT_EQ(Game().FieldNumbers(), Flat(Stack(2, 6, {{{2, 6}, 8}, {{0, 0}, 2}})));
    EXPECT_TRUE(Stored()->IsGameOver());
    EXPECT_EQ(Stored()->GetField(), Game().FieldNumbers());
    // The finished board takes no more commands, and once the panel has come up the screen is
    // still. (Left and Right flip the carousel once the board cannot be played.)
    driver.KeyDown(Key::Down);
    EXPECT_EQ(At(2, 6), 8);
    driver.RunSeconds(GameOverPanel::LongestSeconds + 0.2);
    EXPECT_FALSE(Busy());
}

}  // namespace
}  // namespace quorvel
