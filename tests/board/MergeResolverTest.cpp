/*
 * Drives the merge resolver through small boards written as text, one frame at a time, and checks
 * numbers, colours, score, sounds, coins and completions. A test builds a board, starts a merge or
 * a settling on it, runs frames through the headless driver and reads back what the controller
 * recorded. The resolver does part of its work inside the call and the rest over later frames, so
 * the place of a check among the ticks is part of what it proves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "MergeTestController.h"
#include "engine/Resources.h"
#include "progress/UserProgress.h"

namespace quorvel {
namespace {

using testing::MergeTestController;
using Coords = std::vector<GridCoord>;

struct MergeResolverTest : ::testing::Test {
    testing::BoardEnvironment environment;
    HeadlessDriver driver;
    // The second argument is the time of one move in seconds. A test that wants another value must
    // replace the template before Make, which hands it to the controller.
    ViewTemplate brickTemplate = testing::BrickTemplate("Brick", 0.1f);
    // Both pointers stay null until Make runs, and the fixture does not delete what they point to.
    ViewObject* boardObject = nullptr;
    MergeTestController* board = nullptr;
    int completions = 0;

    // Cells are 100 by 100 units, so three columns over two rows give a 300 by 200 object. The
    // list must hold at least one row, as the first is read for the width, and no row may be wider
    // than it, or Build would place bricks outside the grid.
    MergeTestController& Make(MergeRules rules, const std::vector<std::string>& rowsTopFirst,
                              float coinProbability = 0.0f) {
        std::istringstream firstRow(rowsTopFirst.front());
        int width = 0;
        for (std::string token; firstRow >> token;) ++width;
        GridCoord count{width, static_cast<int>(rowsTopFirst.size())};
        boardObject = &testing::MakeBoardObject({100.0f * count.x, 100.0f * count.y});
        board = &testing::AddController<MergeTestController>(*boardObject, count, brickTemplate);
        board->coinProbability = coinProbability;
        // The rules must be in place before Build, which makes the resolver from them and asks
        // them for the colour of each brick it spawns.
        board->rules = std::move(rules);
        board->Build(rowsTopFirst);
        return *board;
    }

    std::function<void()> Count() {
        return [this] { ++completions; };
    }

    // Runs frames until the merge completes (or a limit passes); returns the frames run.
    int RunUntilComplete(double frame = HeadlessDriver::FrameSeconds, int limit = 600) {
        // A completion counted earlier ends the loop before its first frame, so this waits for the
        // first completion of a test, not for the next one. At the limit it simply returns, and
        // the caller has to check the counter itself.
        int frames = 0;
        while (completions == 0 && frames < limit) {
            driver.Tick(frame);
            ++frames;
        }
        return frames;
    }

    // Reads from the bottom up with 0 for an empty cell, the reverse of the rows given to Make:
    // the rows "4", ".", "2" come back as 2, 0, 4.
    std::vector<int> Column(int x) const {
        std::vector<int> numbers;
        for (int y = 0; y < board->bricksCount.y; ++y) numbers.push_back(board->NumberAt({x, y}));
        return numbers;
    }
};

// A brick far from the seed steps onto its neighbour's cell, and from there both go on together.
// With the seed at x = 0, the brick from x = 4 moves alone to 3, then two move to 2, three to 1
// and at last four to 0.
TEST_F(MergeResolverTest, FiveInALineWalkInLockstepWavesIntoTheSeed) {
    Make(MergeRules::PathMerge(4), {"2 2 2 2 2"});
    // These handles turn empty once a brick is destroyed, so the test can follow the bricks after
    // they have left the grid.
    std::vector<Ref<NumberedBrick>> walkers;
    for (int x = 1; x < 5; ++x) walkers.emplace_back(board->At({x, 0}));
    auto positions = [&] {
        std::vector<Point2> p;
        for (auto& w : walkers) p.push_back(w ? w->Object().Rect().anchoredPosition : Point2{});
        return p;
    };
    // Legs of 0.1 s in frames of 0.06 s: each wave ends in the frame after it started.
    driver.Tick(0.06);
    std::vector<Point2> before = positions();
    board->merger->Merge(GridCoord{0, 0}, true, Count());
    EXPECT_TRUE(board->isAnimating);
    std::vector<size_t> movedPerWave;
    // The first leg began inside Merge and used the 0.06 s of the frame before it, so wave 0 shows
    // movement without another tick.
    for (int wave = 0; wave < 4; ++wave) {
        std::vector<Point2> now = positions();
        size_t moved = 0;
        for (size_t i = 0; i < now.size(); ++i) moved += now[i] == before[i] ? 0 : 1;
        movedPerWave.push_back(moved);
        // The farthest bricks move first: the mover set is always the last `moved` walkers.
        for (size_t i = 0; i < now.size(); ++i)
            EXPECT_EQ(now[i] != before[i], i + moved >= now.size()) << "wave " << wave;
        before = now;
        driver.Tick(0.06);
    }
    EXPECT_EQ(movedPerWave, (std::vector<size_t>{1, 2, 3, 4}));
    // Four move durations in all: the walkers have arrived and their views are gone.
    for (auto& w : walkers) EXPECT_FALSE(w);
    EXPECT_EQ(board->NumberAt({0, 0}), 8);  // 2 × bricksToMerge, whatever the group's size
    EXPECT_EQ(board->At({0, 0})->ColorIndex(), 3);
    EXPECT_EQ(board->score, 8);
    EXPECT_EQ(board->mergingSounds, 1);
    EXPECT_EQ(completions, 0);  // the merging animation still plays
    RunUntilComplete(0.06);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(board->isAnimating);
    EXPECT_EQ(Column(1), (std::vector<int>{0}));
}

// The new number is 2 × 4 = 8, and its colour index is 3 because 8 is the third power of two.
TEST_F(MergeResolverTest, FourTwosBecomeAnEightDrawnAboveItsNeighbours) {
    Make(MergeRules::PathMerge(4), {"2 2 4",  //
                                    "2 2 4"});
    NumberedBrick* seed = board->At({0, 0});
    // The seed must not be the last sibling at the start, or the check of its final place would
    // hold without any reordering.
    ASSERT_LT(seed->Object().SiblingIndex(), seed->Object().Parent()->ChildCount() - 1);
    // The second seed belongs to the first one's group and is skipped.
    board->merger->Merge(Coords{{0, 0}, {1, 1}}, false, Count());
    RunUntilComplete();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(board->NumberAt({0, 0}), 8);
    EXPECT_EQ(seed->ColorIndex(), 3);
    EXPECT_EQ(board->score, 8);
    EXPECT_EQ(board->mergingSounds, 1);
    EXPECT_EQ(seed->Object().SiblingIndex(), seed->Object().Parent()->ChildCount() - 1);
    EXPECT_EQ(board->NumberAt({1, 0}) + board->NumberAt({0, 1}) + board->NumberAt({1, 1}), 0);
    EXPECT_EQ(board->NumberAt({2, 0}), 4);
    EXPECT_FALSE(board->isAnimating);
}

// Three 2s are one short of the four needed. The flag still goes up and down again and the
// completion runs, all inside the call, so a caller must be ready to be told before Merge returns.
TEST_F(MergeResolverTest, AGroupBelowTheThresholdCompletesAtOnceWithTheFlagCleared) {
    Make(MergeRules::PathMerge(4), {"2 2 2 ."});
    board->merger->Merge(GridCoord{0, 0}, true, Count());
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(board->isAnimating);
    EXPECT_EQ(board->animatingLog, (std::vector<bool>{true, false}));
    EXPECT_EQ(board->score, 0);
    // An empty seed cell is skipped the same way, and no completion is needed.
    board->merger->Merge(GridCoord{3, 0}, true, {});
    EXPECT_FALSE(board->isAnimating);
}

// The four 2s become an 8 at (0, 0), which joins the three 8s above it in a group of four and
// gives 8 × 4 = 32. The score takes both steps, while the caller hears of the end just once.
TEST_F(MergeResolverTest, AChainMergesAgainInANewCallAndCompletesOnce) {
    Make(MergeRules::PathMerge(4), {"8 8 8 .",  //
                                    "2 2 2 2"});
    board->merger->Merge(GridCoord{0, 0}, true, Count());
    RunUntilComplete();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(board->NumberAt({0, 0}), 32);
    EXPECT_EQ(board->At({0, 0})->ColorIndex(), 5);
    EXPECT_EQ(board->score, 8 + 32);
    EXPECT_EQ(board->mergingSounds, 2);
    // Three calls: two merges and the one that finds nothing.
    EXPECT_EQ(board->animatingLog, (std::vector<bool>{true, true, true, false}));
    // Further frames would bring out a late second completion from one of the inner calls.
    driver.RunSeconds(2.0);
    EXPECT_EQ(completions, 1);
}

// The new 8 lies below another 8 and has the same group of four as in the chain, but with the
// second argument false both rows stay as they are.
TEST_F(MergeResolverTest, WithoutContinuousTheMergeDoesNotChain) {
    Make(MergeRules::PathMerge(4), {"8 8 8 .",  //
                                    "2 2 2 2"});
    board->merger->Merge(GridCoord{0, 0}, false, Count());
    RunUntilComplete();
    driver.RunSeconds(1.0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(board->NumberAt({0, 0}), 8);
    EXPECT_EQ(board->NumberAt({0, 1}), 8);
}

struct CoinCase {
    float probability;
    int coins;

    // GoogleTest calls this to show the parameter in its messages; without it the struct would be
    // printed as raw bytes.
    friend void PrintTo(const CoinCase& c, std::ostream* os) { *os << "p = " << c.probability; }
};

// The base fixture is already a Test, so the parameter comes in through the interface;
// TestWithParam would bring in a second Test base.
class MergeCoinTest : public MergeResolverTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(MergeCoinTest, EveryUpgradeDrawsOneCoinChanceWithItsEffect) {
    Resources::RegisterTemplate(
        {"CoinVFX", LayoutRect::Point({0.5f, 0.5f}, {}, {80, 80}), nullptr});
    Make(MergeRules::PathMerge(4),
         {"8 8 8 .",  //
          "2 2 2 2"},
         GetParam().probability);
    // The balance lives outside the fixture, so the test compares the gain and not the total.
    const int coinsBefore = UserProgress::Current().Coins();
    auto effects = [&] {
        std::vector<ViewObject*> found;
        for (size_t i = 0; i < boardObject->ChildCount(); ++i)
            if (boardObject->Child(i).Name() == "CoinVFX") found.push_back(&boardObject->Child(i));
        return found;
    };
    board->merger->Merge(GridCoord{0, 0}, true, Count());
    size_t mostEffects = 0;
    for (int frame = 0; completions == 0 && frame < 600; ++frame) {
        driver.Tick();
        // This is the centre of cell (0, 0), where both upgrades of the chain happen, on a board
        // with 100-unit cells.
        for (ViewObject* e : effects()) EXPECT_EQ(e->Position(), (Point2{50.0f, 50.0f}));
        // With a chance of 1 this has to reach 2, so the first effect must still be there when the
        // second appears.
        mostEffects = std::max(mostEffects, effects().size());
    }
    EXPECT_EQ(UserProgress::Current().Coins() - coinsBefore, GetParam().coins);
    EXPECT_EQ(mostEffects, static_cast<size_t>(GetParam().coins));
    driver.RunSeconds(1.6);
    EXPECT_TRUE(effects().empty());
}

// Chances of 0 and 1 make the outcome certain, so the test needs no random seed. The board's chain
// has two upgrades, hence two coins.
INSTANTIATE_TEST_SUITE_P(Probabilities, MergeCoinTest,
                         ::testing::Values(CoinCase{0.0f, 0}, CoinCase{1.0f, 2}));

// Two 3s are enough here, and the seed becomes 3 + 1 = 4 with colour index 4 - 1 = 3. The brick at
// (1, 0) walks away, so column 1 goes from 0, 4, 6 to 4, 6, 0.
TEST_F(MergeResolverTest, TapMergeRaisesTheSeedByOneAndLetsTheColumnsAboveFall) {
    Make(MergeRules::TapMerge(), {". 6",  //
                                  ". 4",  //
                                  "3 3"});
    board->merger->Merge(GridCoord{0, 0}, false, Count());
    RunUntilComplete();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(board->NumberAt({0, 0}), 4);
    EXPECT_EQ(board->At({0, 0})->ColorIndex(), 3);
    EXPECT_EQ(board->score, 4);
    EXPECT_EQ(Column(1), (std::vector<int>{4, 6, 0}));
    EXPECT_EQ(board->At({1, 0})->Object().Rect().anchoredPosition,
              board->GetBrickPosition({1.0f, 0.0f}));
    // The fallen 4 now touches the new 4, but a tap merge does not chain.
    driver.RunSeconds(1.0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(board->NumberAt({1, 0}), 4);
    EXPECT_EQ(board->landingSounds, 0);
    EXPECT_FALSE(board->isAnimating);
}

// The rules come as a pointer to a factory, so each test makes its own set. The sound count is the
// one expected when two bricks land in one settling.
struct GravityCase {
    const char* name;
    MergeRules (*rules)();
    int landingSounds;

    friend void PrintTo(const GravityCase& c, std::ostream* os) { *os << c.name; }
};

class GravityTest : public MergeResolverTest, public ::testing::WithParamInterface<GravityCase> {};

// Bottom up the column is 2, 0, 4, 0, 8. The 4 drops one cell and the 8 drops two; the 2 already
// rests and is left out of the report.
TEST_P(GravityTest, BricksFallTogetherAndTheFirstLandingReportsTheMovedCells) {
    Make(GetParam().rules(), {"8", ".", "4", ".", "2"});
    std::vector<Coords> reports;
    // The moves use this frame's 0.05 s as soon as they start. That is half of their 0.1 s, so one
    // more frame brings them to their end.
    driver.Tick(0.05);
    board->merger->Normalize([&](Coords normalized) { reports.push_back(normalized); });
    // The grid changes inside the call while the views are still on their way, so numbers and
    // positions disagree until the moves end.
    EXPECT_EQ(Column(0), (std::vector<int>{2, 4, 8, 0, 0}));
    driver.Tick(0.05);
    // One move duration for every fall, whatever its height.
    EXPECT_EQ(board->At({0, 1})->Object().Rect().anchoredPosition, board->GetBrickPosition({0, 1}));
    EXPECT_EQ(board->At({0, 2})->Object().Rect().anchoredPosition, board->GetBrickPosition({0, 2}));
    driver.RunFrames(4, 0.05);
    EXPECT_TRUE(reports.empty());  // the landing animation of the 4 still plays
    driver.Tick(0.05);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], (Coords{{0, 1}, {0, 2}}));
    EXPECT_EQ(board->landingSounds, GetParam().landingSounds);
    driver.RunSeconds(1.0);
    EXPECT_EQ(reports.size(), 1u);
}

// The expected value is one report holding an empty list, not an absence of reports, so a caller
// can go on from the callback whether or not anything moved.
TEST_P(GravityTest, ASettledBoardReportsAnEmptyListAtOnce) {
    Make(GetParam().rules(), {".", "4", "2"});
    std::vector<Coords> reports;
    board->merger->Normalize([&](Coords normalized) { reports.push_back(normalized); });
    EXPECT_EQ(reports, (std::vector<Coords>{{}}));
}

INSTANTIATE_TEST_SUITE_P(Rules, GravityTest,
                         ::testing::Values(GravityCase{"TapMerge", &MergeRules::TapMerge, 0},
                                           GravityCase{"FallingBricks", &MergeRules::FallingBricks,
                                                       1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Path rules leave the gap at y = 1 open, yet the callback still gets its one empty list inside
// the call.
TEST_F(MergeResolverTest, PathAndDiceBoardsDoNotSettle) {
    Make(MergeRules::PathMerge(4), {"4", ".", "2"});
    std::vector<Coords> reports;
    board->merger->Normalize([&](Coords normalized) { reports.push_back(normalized); });
    EXPECT_EQ(reports, (std::vector<Coords>{{}}));
    EXPECT_EQ(Column(0), (std::vector<int>{2, 0, 4}));
}

struct FactorCase {
    int areaSize;
    int expected;

    friend void PrintTo(const FactorCase& c, std::ostream* os) { *os << c.areaSize << " cells"; }
};

class FallingFactorTest : public ::testing::TestWithParam<FactorCase> {};

// A group of 5 is nearest to 4, so the new number is 4 × 4 = 16; a group of 7 is nearest to 8,
// which gives 4 × 8 = 32.
TEST_P(FallingFactorTest, MultipliesByThePowerOfTwoNearestToTheGroupSize) {
    EXPECT_EQ(MergeRules::FallingBricks().newNumber(4, GetParam().areaSize), GetParam().expected);
}

// In the last rows, 11 is nearer to 8 than to 16 and gives 4 × 8 = 32, 12 is halfway and gives 4 ×
// 16 = 64, and 23 stays at 64 because the next halfway mark is 24.
INSTANTIATE_TEST_SUITE_P(Sizes, FallingFactorTest,
                         ::testing::Values(FactorCase{2, 8}, FactorCase{4, 16}, FactorCase{5, 16},
                                           FactorCase{7, 32}, FactorCase{8, 32},
                                           // Halfway sizes take the larger power.
                                           FactorCase{3, 16}, FactorCase{6, 32}, FactorCase{12, 64},
                                           FactorCase{11, 32}, FactorCase{23, 64}));

// The numbers stop at the largest power of two an int holds rather than overflow.
TEST(FallingBricksRule, NumbersStopAtTheLargestPowerOfTwoAnIntHolds) {
    const MergeRules rules = MergeRules::FallingBricks();
    EXPECT_EQ(rules.newNumber(1 << 28, 4), 1 << 30);
    // Here 1 << 29 times 4 would be 2 to the power of 31, one more than an int can hold, so the
    // cap applies. A capped number keeps its value when it merges again.
    EXPECT_EQ(rules.newNumber(1 << 29, 4), MergeRules::MaxFallingNumber);
    EXPECT_EQ(rules.newNumber(MergeRules::MaxFallingNumber, 2), MergeRules::MaxFallingNumber);
}

struct ColourRuleCase {
    const char* name;
    MergeRules rules;
    std::vector<std::pair<int, int>> numberToColour;

    friend void PrintTo(const ColourRuleCase& c, std::ostream* os) { *os << c.name; }
};

class ColourRuleTest : public ::testing::TestWithParam<ColourRuleCase> {};

TEST_P(ColourRuleTest, MapsNumbersToColourIndices) {
    for (auto [number, colour] : GetParam().numberToColour)
        EXPECT_EQ(GetParam().rules.colorIndex(number), colour) << number;
}

// Path takes the exponent of the power of two, so 1024 gives 10. Falling takes one less, so 2048
// gives 10 as well. Tap and dice take the number less one, so 11 gives 10 and 7 gives 6.
INSTANTIATE_TEST_SUITE_P(
    Rows, ColourRuleTest,
    ::testing::Values(ColourRuleCase{"Path",
                                     MergeRules::PathMerge(4),
                                     {{1, 0}, {2, 1}, {4, 2}, {8, 3}, {1024, 10}}},
                      ColourRuleCase{"Tap", MergeRules::TapMerge(), {{1, 0}, {4, 3}, {11, 10}}},
                      ColourRuleCase{"Falling",
                                     MergeRules::FallingBricks(),
                                     {{2, 0}, {4, 1}, {8, 2}, {2048, 10}}},
                      ColourRuleCase{"Dice", MergeRules::Dice(3, {}), {{1, 0}, {7, 6}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Four 4s give 4 × 4 = 16. The 2 above the row falls into the place left at (2, 0) and makes the
// one landing sound. The second call of the chain finds no partner for the 16 and clears the flag.
TEST_F(MergeResolverTest, FallingBricksMergeByGroupSizeKeepTheSeedInPlaceAndAlwaysChain) {
    Make(MergeRules::FallingBricks(), {". . 2 . .",  //
                                       "4 4 4 4 8"});
    NumberedBrick* seed = board->At({0, 0});
    // Unlike the path rules, these do not bring the seed to the front, so its index is kept for
    // the comparison below.
    const size_t seedIndex = seed->Object().SiblingIndex();
    // Falling bricks chain although the caller does not ask for it.
    board->merger->Merge(GridCoord{0, 0}, false, Count());
    RunUntilComplete();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(board->NumberAt({0, 0}), 16);
    EXPECT_EQ(seed->ColorIndex(), 3);
    EXPECT_EQ(seed->Object().SiblingIndex(), seedIndex);
    EXPECT_EQ(Column(2), (std::vector<int>{2, 0}));
    EXPECT_EQ(board->landingSounds, 1);
    EXPECT_EQ(board->score, 16);
    EXPECT_EQ(board->animatingLog, (std::vector<bool>{true, true, false}));
}

// A chain that started after the first pair would find three 4s, and a group of three also gives 4
// × 4 = 16. The number at (0, 0) cannot tell the two cases apart; the empty cell (3, 0) does.
TEST_F(MergeResolverTest, TwoGroupsInOneStepEachUpgradeTheirOwnSeedBeforeTheChainGoesOn) {
    Make(MergeRules::FallingBricks(), {"2 . . 2",  //
                                       "2 4 4 2"});
    board->merger->Merge(Coords{{0, 0}, {3, 0}}, false, Count());
    RunUntilComplete();
    EXPECT_EQ(completions, 1);
    // Both pairs of 2s made their 4s, so the next step found four 4s in a row.
    EXPECT_EQ(board->NumberAt({0, 0}), 16);
    for (GridCoord cell : Coords{{1, 0}, {2, 0}, {3, 0}, {0, 1}, {3, 1}})
        EXPECT_EQ(board->NumberAt(cell), 0) << cell.x << "," << cell.y;
    EXPECT_EQ(board->score, 4 + 4 + 16);
    EXPECT_EQ(board->mergingSounds, 3);
    EXPECT_FALSE(board->isAnimating);
}

// The empty column keeps the pairs apart, and a pair doubles: 2 becomes 4 and 8 becomes 16. With a
// chance of 1, a draw per step instead of per group would give one coin, not two.
TEST_F(MergeResolverTest, EveryGroupOfAStepDrawsItsOwnCoin) {
    Make(MergeRules::FallingBricks(),
         {"2 . 8",  //
          "2 . 8"},
         1.0f);
    const int coinsBefore = UserProgress::Current().Coins();
    board->merger->Merge(Coords{{0, 0}, {2, 0}}, false, Count());
    RunUntilComplete();
    EXPECT_EQ(board->NumberAt({0, 0}), 4);
    EXPECT_EQ(board->NumberAt({2, 0}), 16);
    EXPECT_EQ(UserProgress::Current().Coins(), coinsBefore + 2);
}

struct DiceTest : MergeResolverTest {
    MergeTestController& MakeDice(const std::vector<std::string>& rows) {
        // The hook needs the controller, which exists only after Make, so the board starts with an
        // empty hook and the rules are then replaced. SetRules also replaces the resolver, so this
        // has to happen before the first merge.
        MergeTestController& dice = Make(MergeRules::Dice(3, {}), rows, 1.0f);
        dice.SetRules(MergeRules::Dice(
            3, [&dice](NumberedBrick& seed, GridCoord cell, std::function<void()> done) {
                dice.OverMaximumCheck(seed, cell, std::move(done));
            }));
        return dice;
    }
};

// A 7 passes the check, which runs the completion at once, so the caller is told before the
// merging animation ends. The chain goes on after that animation and completes a second time,
// which is why the flag goes up and down twice.
TEST_F(DiceTest, AnUpgradeUpToSevenCompletesEarlyAndTheChainEndsWithOneMoreCompletion) {
    MakeDice({"6 6 6"});
    const int coinsBefore = UserProgress::Current().Coins();
    board->merger->Merge(GridCoord{0, 0}, true, Count());
    int frames = RunUntilComplete();
    // Right when the walk ends: the seed is a 7 and its merging animation has just begun.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(board->isAnimating);
    EXPECT_EQ(board->NumberAt({0, 0}), 7);
    EXPECT_EQ(board->At({0, 0})->ColorIndex(), 6);
    EXPECT_EQ(board->score, 7);
    // The farthest brick walks two legs of 0.1 s, so the early completion is due after about 0.2
    // s.
    EXPECT_LT(frames * HeadlessDriver::FrameSeconds, 0.25);
    EXPECT_EQ(UserProgress::Current().Coins(), coinsBefore);
    driver.RunSeconds(0.3);
    // The merging animation ended: the coin, then the chain's last call found no group.
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(UserProgress::Current().Coins(), coinsBefore + 1);
    EXPECT_EQ(board->animatingLog, (std::vector<bool>{true, false, true, false}));
}

// Three 7s make an 8, one above what the check lets through. The score takes the 8 although the
// hook empties the cell and destroys the view.
TEST_F(DiceTest, AnEightIsRemovedByTheHookWhichCompletesTheCallASecondLater) {
    MakeDice({"7 7 7"});
    const int coinsBefore = UserProgress::Current().Coins();
    board->merger->Merge(GridCoord{0, 0}, true, Count());
    // No completion is due this early, so all 30 frames run and end between the walk and the
    // delayed call.
    int walkFrames = RunUntilComplete(HeadlessDriver::FrameSeconds, 30);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(board->score, 8);
    EXPECT_EQ(board->At({0, 0}), nullptr);
    EXPECT_TRUE(board->isAnimating);
    int frames = RunUntilComplete();
    EXPECT_EQ(completions, 1);
    // The time counts from the start of the merge: 0.2 s for two legs and 1 s for the hook's
    // delay.
    EXPECT_NEAR((walkFrames + frames) * HeadlessDriver::FrameSeconds, 0.2 + 1.0, 0.05);
    EXPECT_FALSE(board->isAnimating);
    driver.RunSeconds(2.0);
    // The 8's merging animation never completed: no coin, no settling, no further call.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(UserProgress::Current().Coins(), coinsBefore);
    EXPECT_EQ(board->animatingLog, (std::vector<bool>{true, false}));
}

// The second merge starts while the first is still walking, so progress kept per resolver instead
// of per call would mix them up. The 5s become a 6, the 2s a 3, and the score is 6 + 3 = 9.
TEST_F(DiceTest, TwoChainsRunAtOnceEachWithItsOwnState) {
    MakeDice({"2 2 2 . .",  //
              ". . . . .",  //
              "5 5 5 . ."});
    board->merger->Merge(GridCoord{0, 0}, true, Count());
    board->merger->Merge(GridCoord{0, 2}, true, Count());
    driver.RunSeconds(1.0);
    EXPECT_EQ(board->NumberAt({0, 0}), 6);
    EXPECT_EQ(board->NumberAt({0, 2}), 3);
    EXPECT_EQ(board->score, 9);
    // Each chain: an early completion at its upgrade and one at its end.
    EXPECT_EQ(completions, 4);
    EXPECT_FALSE(board->isAnimating);
}

// Empty paths leave the bricks nowhere to go, so the completion comes inside the call. The views
// are looked at after one more frame.
TEST_F(MergeResolverTest, AnimateMergeWithAllBricksArrivedDestroysTheirViewsAndCompletes) {
    Make(MergeRules::PathMerge(4), {"2 2"});
    Ref<NumberedBrick> a = board->At({0, 0});
    Ref<NumberedBrick> b = board->At({1, 0});
    board->merger->AnimateMerge({{a, {}}, {b, {}}}, Count());
    EXPECT_EQ(completions, 1);
    driver.Tick();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
}

TEST_F(MergeResolverTest, InstantMovesStillWalkWaveByWave) {
    brickTemplate = testing::BrickTemplate("Instant", 0.0f);
    Make(MergeRules::PathMerge(4), {"2 2 2 2 2"});
    board->merger->Merge(GridCoord{0, 0}, true, Count());
    // Every leg completed inside its start, so the whole walk is over.
    EXPECT_EQ(board->NumberAt({0, 0}), 8);
    EXPECT_EQ(board->score, 8);
    EXPECT_EQ(board->mergingSounds, 1);
    // Moves take no time here, but the merging animation still needs frames before the completion
    // comes.
    RunUntilComplete();
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace quorvel
