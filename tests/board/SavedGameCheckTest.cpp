// The load check every mode starts with: which saved games are resumed, the one line said about
// the others and the fresh record they leave, and that a mode's own check is never asked about
// a board of another size (the modes index the saved board by this board's cells).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "TestSupport.h"
#include "progress/GameState.h"

namespace quorvel {
namespace {

class CheckingController : public BaseGameController {
public:
    using BaseGameController::ResumeSavedGame;
};

struct SavedGameCase {
    const char* name;
    bool over;
    bool nothingSaved;
    size_t cells;
    std::string problem;
    bool resumes;
    // The one line by level; "" for none.
    std::string info;
    std::string error;
    bool asksTheMode;

    friend void PrintTo(const SavedGameCase& c, std::ostream* os) { *os << c.name; }
};

class SavedGameCheckTest : public ::testing::TestWithParam<SavedGameCase> {
protected:
    testing::BoardEnvironment environment;
    HeadlessDriver driver;
    ViewTemplate brickTemplate = testing::BrickTemplate("Brick", 0.1f);
    ViewObject& boardObject = testing::MakeBoardObject({500.0f, 500.0f});
};

TEST_P(SavedGameCheckTest, ResumesOnlyAFittingSoundGameAndSaysWhyNot) {
    const SavedGameCase& c = GetParam();
    auto& board = testing::AddController<CheckingController>(boardObject, {5, 5}, brickTemplate);
    GameState state;
    state.SetScore(40);
    state.SetIsGameOver(c.over);
    int asked = 0;
    testing::LogRecorder log;
    const bool resumes = board.ResumeSavedGame(state, c.nothingSaved, c.cells, [&] {
        ++asked;
        return c.problem;
    });
    EXPECT_EQ(resumes, c.resumes);
    // A new game keeps only the best score.
    EXPECT_EQ(state.Score(), c.resumes ? 40 : 0);
    EXPECT_FALSE(state.IsGameOver());
    EXPECT_EQ(state.TopScore(), 40);
    EXPECT_EQ(asked > 0, c.asksTheMode);
    auto expected = [](const std::string& line) {
        return line.empty() ? std::vector<std::string>{} : std::vector<std::string>{line};
    };
    EXPECT_EQ(log.Infos(), expected(c.info));
    EXPECT_EQ(log.Errors(), expected(c.error));
}

INSTANTIATE_TEST_SUITE_P(
    Saves, SavedGameCheckTest,
    ::testing::Values(
        SavedGameCase{"Sound", false, false, 25, "", true, "", "", true},
        SavedGameCase{"NothingPlayedYet", false, true, 0, "", false, "", "", false},
        // Over comes first: a finished game is news whatever else it holds.
        SavedGameCase{"Over", true, false, 3, "broken", false,
                      "Board: the saved game is over; a new game starts", "", false},
        SavedGameCase{"OfAnotherSize", false, false, 3, "", false, "",
                      "Board: the saved game does not fit this board (3 cells, not 25); a new "
                      "game starts",
                      false},
        SavedGameCase{"Damaged", false, false, 25, "a number no brick has", false, "",
                      "Board: the saved game is damaged (a number no brick has); a new game "
                      "starts",
                      true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvel
