// Saving and resuming the path game: what a move stores, what a reload shows, and the saved
// states that start a new game instead.

#include <algorithm>
#include <sstream>

#include "PathModeFixture.h"
#include "TestSupport.h"
#include "progress/ProgressTesting.h"

namespace quorvel {
namespace {

using PathSaveTest = PathModeFixture;

// The tests give the fixture a saved state, or none for a first start, and call Build, which loads
// the scene from the store. They then compare the live board and the score state with what was
// stored again, and some also look at the labels and panels. The state has to be written before
// Build, and a second Build acts as the reload. The broken saves run through one parameterised
// test, which also expects a single log line giving the reason.
TEST_F(PathSaveTest, AFirstStartDealsFiveStartingBricksAndSavesThem) {
    testing::LogRecorder log;
    UserProgress::Current().SetCurrentGameId(id);
    Build();
    std::vector<int> numbers;
    // Empty cells are reported as 0, so they are dropped; sorting then makes the comparison
    // independent of where the bricks were dealt.
    for (int n : Game().FieldNumbers())
        if (n) numbers.push_back(n);
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<int>{2, 4, 8, 16, 32}));
    EXPECT_EQ(PreviewNumbers().size(), 3u);
    for (int n : PreviewNumbers()) EXPECT_TRUE(n == 1 || n == 2 || n == 4 || n == 8) << n;
    EXPECT_EQ(Stored()->GetField(), Game().FieldNumbers());
    EXPECT_EQ(UserProgress::Current().CurrentGameId(), "Path");
    // Nothing was wrong: no error.
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(PathSaveTest, AMoveIsSavedAndAReloadResumesBoardAndScoreWithANewPreview) {
    Save({{{1, 3}, 4}, {{2, 3}, 4}, {{3, 3}, 4}, {{0, 6}, 4}, {{6, 0}, 64}}, 30, 100);
    Build();
    // The brick completes a row of four 4s, worth 16, so the score goes from 30 to 46. The second
    // move merges nothing and leaves it there.
    MoveAndSettle(0, 6, 0, 3);
    MoveAndSettle(6, 0, 6, 1);
    // This is a copy, so it can still be compared after the second Build has replaced the scene.
    const std::vector<int> board = Game().FieldNumbers();
    ASSERT_EQ(Stored()->GetField(), board);
    EXPECT_EQ(Stored()->Score(), 46);
    EXPECT_EQ(Stored()->TopScore(), 100);

    Build();
    EXPECT_EQ(Game().FieldNumbers(), board);
    EXPECT_EQ(State().Score(), 46);
    EXPECT_EQ(State().TopScore(), 100);
    EXPECT_EQ(Scene::Find(main_scene::ScoreLabel)->GetComponent<Text>()->text, "46");
    EXPECT_EQ(PreviewNumbers().size(), 3u);
    // The resumed board takes input.
    TapCell(0, 3);
    EXPECT_EQ(Game().currentBrick.Get(), BrickAt(0, 3));
}

// Turning the carousel to another mode while a move's merges play leaves the board saved with
// the move completed, as the run's end does.
TEST_F(PathSaveTest, AMoveInFlightWhenTheCarouselTurnsIsSavedCompleted) {
    auto arrange = [this] { Save(ChainingBoard()); };
    auto move = [this] { Move(0, 6, 0, 3); };
    auto turn = [this] { driver.Tap(Scene::Find(main_scene::Next)->Position()); };
    const std::string completed = EndRunAfter(arrange, move, -1, turn).after;
    ASSERT_EQ(Stored()->GetField(), Flat({{{0, 3}, 64}}));
    ASSERT_NE(UserProgress::Current().CurrentGameId(), id);
    for (int frames : {0, 5, 20, 40}) {
        SCOPED_TRACE(frames);
        const auto end = EndRunAfter(arrange, move, frames, turn);
        if (frames == 0) {
            EXPECT_NE(end.before, completed);
        }
        EXPECT_EQ(end.after, completed);
    }
}

TEST_F(PathSaveTest, AFullSavedBoardIsOverAtOnceWithThePanel) {
    Save(Filled({}), 70, 90);
    Build();
    driver.RunFrames(2);
    EXPECT_TRUE(State().IsGameOver());
    // The flag has to reach the store as well, since a stored finished game is what makes a later
    // start deal a new one.
    EXPECT_TRUE(Stored()->IsGameOver());
    EXPECT_TRUE(Scene::Find(main_scene::GameOver)->ActiveSelf());
    EXPECT_EQ(State().Score(), 70);
}

TEST_F(PathSaveTest, AResumedBoardMergesTheGroupsItStillOwesThenTakesInput) {
    // Four 2s in an L and three 8s with a fourth touching them: two owed merges.
    Save({{{0, 0}, 2},
          {{0, 1}, 2},
          {{0, 2}, 2},
          {{1, 2}, 2},
          {{4, 4}, 8},
          {{5, 4}, 8},
          {{6, 4}, 8},
          {{6, 5}, 8},
          {{2, 6}, 64}},
         10, 10);
    Build();
    EXPECT_TRUE(Game().isAnimating);
    // The 64 belongs to neither group, so the tap is refused because merges are running, not
    // because of the cell. The same tap is accepted once they are done.
    TapCell(2, 6);
    EXPECT_FALSE(Game().currentBrick);
    ASSERT_TRUE(player.WaitUntilReady());
    // Each group becomes one brick holding its sum: 4 × 2 = 8 and 4 × 8 = 32. The sums are also
    // the points, so 10 becomes 50.
    EXPECT_EQ(Game().FieldNumbers(), Flat({{{0, 0}, 8}, {{4, 4}, 32}, {{2, 6}, 64}}));
    EXPECT_EQ(State().Score(), 10 + 8 + 32);
    EXPECT_EQ(Stored()->GetField(), Game().FieldNumbers());
    TapCell(2, 6);
    EXPECT_EQ(Game().currentBrick.Get(), BrickAt(2, 6));
}

struct BrokenSave {
    const char* name;
    std::string text;
    // The log line names the mode and says this; an info line for a finished game, which is
    // no fault.
    const char* says;
    bool error;
};

// A saved state whose field has `cells` entries: `first`, `second`, then empty cells.
std::string SavedField(int cells, int first, int second, const std::string& rest = "") {
    std::ostringstream text;
    // The first two entries are written whatever `cells` is, so it must be at least 2. `rest`
    // follows the closing bracket and has to bring its own leading comma.
    text << R"({"score":12,"topScore":80,"field":[)" << first << "," << second;
    for (int i = 2; i < cells; ++i) text << ",0";
    text << "]" << rest << "}";
    return text.str();
}

class PathBrokenSaveTest : public PathModeFixture,
                           public ::testing::WithParamInterface<BrokenSave> {};

TEST_P(PathBrokenSaveTest, StartsANewGameWithOneLogLineAndKeepsTheBestScore) {
    testing::LogRecorder log;
    SaveText(GetParam().text);
    Build();
    EXPECT_EQ(BrickCount(), GameController::StartingBricks);
    EXPECT_EQ(State().Score(), 0);
    EXPECT_FALSE(State().IsGameOver());
    EXPECT_EQ(Stored()->GetField(), Game().FieldNumbers());

    std::vector<std::string> lines = GetParam().error ? log.Errors() : log.Infos();
    // Building the scene may log for other reasons; only lines that begin with the mode's name
    // count towards the single expected one.
    std::erase_if(lines, [](const std::string& line) { return line.rfind("Path:", 0) != 0; });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(GetParam().says), std::string::npos) << lines[0];
    EXPECT_EQ(State().TopScore(), 80);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PathBrokenSaveTest,
    ::testing::Values(
        BrokenSave{"FieldTooShort", SavedField(3, 2, 4),
                   "does not fit this board (3 cells, not 49)", true},
        BrokenSave{"FieldTooLong", SavedField(50, 2, 4),
                   "does not fit this board (50 cells, not 49)", true},
        BrokenSave{"NotAPowerOfTwo", SavedField(49, 2, 12), "holds 12", true},
        BrokenSave{"Negative", SavedField(49, 2, -4), "holds -4", true},
        BrokenSave{"BeyondTheLargest", SavedField(49, 2, 1 << 29), "holds 536870912", true},
        BrokenSave{"NoBrick", SavedField(49, 0, 0), "holds no brick", true},
        BrokenSave{"GameOver", SavedField(49, 2, 4, R"(,"isGameOver":true)"), "is over", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvel
