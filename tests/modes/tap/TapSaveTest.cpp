// Saving and resuming the tap-merge game: a move's save and its reload, a reload while the
// refill still falls, damaged or finished saves (a new game and one log line), and a resumed
// board that has no move left.

#include <algorithm>

#include "TapModeFixture.h"
#include "TestSupport.h"
#include "engine/Scene.h"
#include "engine/Text.h"

namespace quorvel {
namespace {

using TapSaveTest = TapModeFixture;

const TapModeFixture::Picture WithAPair = {"8 7 8 7 8",  //
                                           "7 8 7 8 7",  //
                                           "8 7 8 7 8",  //
                                           "7 8 7 8 7",  //
                                           "8 7 8 7 8",  //
                                           "2 2 8 7 8"};

TEST_F(TapSaveTest, AMoveIsSavedAndAReloadResumesBoardAndScores) {
    Save(WithAPair, 5, 30);
    Build();
    TapAndSettle(1, 0);
    const std::vector<int> board = Numbers();
    ASSERT_EQ(At(1, 0), 3);
    EXPECT_EQ(Stored()->GetField(), board);
    EXPECT_EQ(Stored()->Score(), 8);
    EXPECT_EQ(Stored()->TopScore(), 30);

    Build();
    EXPECT_EQ(Numbers(), board);
    EXPECT_EQ(player.LiveBoard(), board);
    EXPECT_EQ(State().Score(), 8);
    EXPECT_EQ(State().TopScore(), 30);
    EXPECT_EQ(Scene::Find(main_scene::ScoreLabel)->GetComponent<Text>()->text, "8");
    EXPECT_EQ(Scene::Find(main_scene::BestLabel)->GetComponent<Text>()->text, "30");
}

// The game closed while the new bricks fall in: the save made as they appeared holds the
// whole board, so nothing of the move is lost.
TEST_F(TapSaveTest, AReloadWhileTheRefillFallsResumesTheFullBoard) {
    Save(WithAPair, 5, 30);
    Build();
    const std::vector<int> before = Stored()->GetField();
    player.TapCell({1, 0});
    for (int frame = 0; frame < 600 && Stored()->GetField() == before; ++frame) driver.Tick();
    ASSERT_TRUE(Game().isAnimating) << "the refill had landed already";
    const std::vector<int> saved = Stored()->GetField();

    Build();
    EXPECT_EQ(Numbers(), saved);
    EXPECT_EQ(std::count(saved.begin(), saved.end(), 0), 0);
    EXPECT_EQ(State().Score(), 8);
    EXPECT_FALSE(Game().isAnimating);
}

struct BrokenSave {
    const char* name;
    std::string text;
    // The one line the mode writes about it, by level; none for a state without a board.
    const char* level;
};

std::string Field(const std::vector<int>& numbers) {
    std::string text = "[";
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i) text += ",";
        text += std::to_string(numbers[i]);
    }
    return text + "]";
}

// A board of 30 cells with one entry changed.
std::string Board(int value) {
    std::vector<int> numbers(30, 0);
    for (size_t i = 0; i < numbers.size(); ++i) numbers[i] = static_cast<int>(i % 2) + 7;
    numbers[13] = value;
    return R"({"score":50,"topScore":77,"field":)" + Field(numbers) + "}";
}

class TapBrokenSaveTest : public TapModeFixture,
                          public ::testing::WithParamInterface<BrokenSave> {};

TEST_P(TapBrokenSaveTest, StartsANewGameWithOneLogLine) {
    testing::LogRecorder log;
    PrefStore::Current().SetString(Id, GetParam().text);
    Build();
    const std::vector<int> board = Numbers();
    EXPECT_TRUE(std::all_of(board.begin(), board.end(), [](int n) { return n >= 1 && n <= 3; }));
    EXPECT_EQ(player.LiveBoard(), board);
    EXPECT_EQ(State().Score(), 0);
    EXPECT_EQ(State().TopScore(), 77);
    EXPECT_FALSE(State().IsGameOver());
    EXPECT_EQ(Stored()->GetField(), board);
    EXPECT_EQ(Stored()->ThemeId(), "TapInk");

    std::vector<std::string> lines;
    for (const auto& line : log.Errors())
        if (line.rfind("Tap:", 0) == 0) lines.push_back("error " + line);
    for (const auto& line : log.Infos())
        if (line.rfind("Tap:", 0) == 0) lines.push_back("info " + line);
    if (std::string(GetParam().level).empty()) {
        EXPECT_TRUE(lines.empty()) << lines.front();
    } else {
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind(GetParam().level, 0), 0u) << lines[0];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TapBrokenSaveTest,
    ::testing::Values(
        BrokenSave{"FieldTooShort", R"({"topScore":77,"field":[1,2,3],"themeId":"TapInk"})",
                   "error"},
        BrokenSave{
            "FieldOfADifferentBoard",
            R"({"topScore":77,"themeId":"TapInk","field":)" + Field(std::vector<int>(36, 1)) + "}",
            "error"},
        BrokenSave{"AHole", Board(0).replace(1, 0, R"("themeId":"TapInk",)"), "error"},
        BrokenSave{"ANegativeNumber", Board(-2).replace(1, 0, R"("themeId":"TapInk",)"), "error"},
        BrokenSave{"ANumberNoGameMakes", Board(100).replace(1, 0, R"("themeId":"TapInk",)"),
                   "error"},
        BrokenSave{"MarkedOver", Board(8).replace(1, 0, R"("themeId":"TapInk","isGameOver":true,)"),
                   "info"},
        // A theme chosen before the first game leaves a state without a board.
        BrokenSave{"NoBoardYet", R"({"topScore":77,"field":[],"themeId":"TapInk"})", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Closed between the last refill's save and its landing, the game resumes on a board with no
// move left: it ends at once instead of waiting for a tap that can only fail.
TEST_F(TapSaveTest, AResumedBoardWithNoMoveLeftEndsAtOnce) {
    Save({"8 7 8 7 8",  //
          "7 8 7 8 7",  //
          "8 7 8 7 8",  //
          "7 8 7 8 7",  //
          "8 7 8 7 8",  //
          "7 8 7 8 7"},
         40, 40);
    Build();
    driver.RunFrames(2);
    EXPECT_TRUE(State().IsGameOver());
    EXPECT_TRUE(Stored()->IsGameOver());
    EXPECT_EQ(Stored()->Score(), 40);
    EXPECT_NE(Scene::Find(main_scene::GameOver), nullptr);

    Build();
    EXPECT_FALSE(State().IsGameOver());
    EXPECT_EQ(State().Score(), 0);
    EXPECT_EQ(State().TopScore(), 40);
}

}  // namespace
}  // namespace quorvel
