// Saving and resuming the falling-brick mode, saved states that must start a new game, and time:
// nothing falls and nothing moves while the engine's time is held, and a still screen asks for
// no frames.

#include <algorithm>

#include "FallingModeFixture.h"
#include "TestSupport.h"
#include "engine/Time.h"

namespace quorvel {
namespace {

using FallingSaveTest = FallingModeFixture;

// A new game: one each of 2 … 32 along the bottom and the brick at the top centre, score 0.
void ExpectNewGame(FallingModeFixture& test, GameController_2048Bricks& game) {
    std::vector<int> bottom;
    for (int x = 0; x < FallingModeFixture::Columns; ++x) {
        NumberedBrick* brick = game.BrickAt({x, 0});
        bottom.push_back(brick ? brick->Number() : 0);
    }
    std::sort(bottom.begin(), bottom.end());
    EXPECT_EQ(bottom, (std::vector<int>{2, 4, 8, 16, 32}));
    EXPECT_EQ(game.currentBrick, game.SpawnCell());
    EXPECT_NE(game.BrickAt(game.SpawnCell()), nullptr);
    EXPECT_EQ(game.gameState->Score(), 0);
    EXPECT_FALSE(game.gameState->IsGameOver());
    (void)test;
}

TEST_F(FallingSaveTest, AReloadResumesTheBoardTheBrickThePreviewAndTheScores) {
    Unlock();
    Save({{{1, 4}, 8}, {{1, 0}, 2}, {{3, 0}, 64}}, {1, 4}, 4, 30, 90);
    Build();
    EXPECT_EQ(Game().FieldNumbers(), Flat({{{1, 4}, 8}, {{1, 0}, 2}, {{3, 0}, 64}}));
    EXPECT_EQ(Current(), (GridCoord{1, 4}));
    EXPECT_EQ(Game().nextBrick->Number(), 4);
    EXPECT_EQ(State().Score(), 30);
    EXPECT_EQ(State().TopScore(), 90);
    // It carries on from there: the next step is that brick's.
    driver.RunSeconds(1.05);
    EXPECT_EQ(Current(), (GridCoord{1, 3}));
    EXPECT_EQ(At(1, 3), 8);
}

// A brick dropped fast lands, merges and settles, and the next one comes in, as the run ends.
TEST_F(FallingSaveTest, ARunEndedWhileABrickDropsAndMergesSavesTheDropCompleted) {
    // The 4 drops onto the 4 below: an 8 falls beside the other 8, and they make 16.
    auto arrange = [this] {
        Unlock();
        Save({{{2, 6}, 4}, {{2, 0}, 4}, {{1, 0}, 8}}, {2, 6}, 2);
    };
    auto move = [this] { player.TapColumn(2); };
    const std::string completed = EndRunAfter(arrange, move, -1).after;
    ASSERT_EQ(Stored()->GetField(), Flat({{{2, 0}, 16}, {{2, 6}, 2}}));
    for (int frames : {0, 1, 3, 10, 30, 60}) {
        SCOPED_TRACE(frames);
        const auto end = EndRunAfter(arrange, move, frames);
        if (frames == 0) {
            EXPECT_NE(end.before, completed);
        }
        EXPECT_EQ(end.after, completed);
    }
}

// What the player sees after a landing (the next brick in flight and the preview) is what a
// restart shows, and the preview's number is the one that enters after that.
TEST_F(FallingSaveTest, ARestartAfterALandingShowsTheBrickInFlightAndThePreviewAsTheyWere) {
    Play({{{2, 1}, 8}, {{2, 0}, 2}}, {2, 1}, 16);
    driver.RunSeconds(1.05);
    Settle();
    ASSERT_EQ(Current(), Game().SpawnCell());
    ASSERT_EQ(At(2, 6), 16);
    const int preview = Game().nextBrick->Number();
    driver.RunSeconds(1.05);
    ASSERT_EQ(Current(), (GridCoord{2, 5}));

    Build();
    EXPECT_EQ(Current(), (GridCoord{2, 5}));
    EXPECT_EQ(At(2, 5), 16);
    EXPECT_EQ(Game().nextBrick->Number(), preview);
    // Down to the 8 on (2, 1), then the preview's number enters.
    player.TapColumn(2);
    player.TapColumn(2);
    Settle();
    EXPECT_EQ(At(2, 6), preview);
}

TEST_F(FallingSaveTest, AKilledRunResumesTheLastStepNotTheSidewaysMovesAfterIt) {
    Play({{{2, 6}, 8}, {{0, 0}, 2}}, {2, 6}, 4);
    driver.RunSeconds(1.05);
    driver.KeyDown(Key::Left);
    ASSERT_EQ(Current(), (GridCoord{1, 5}));
    Build();
    EXPECT_EQ(Current(), (GridCoord{2, 5}));
    EXPECT_EQ(At(2, 5), 8);
}

struct BrokenSave {
    const char* name;
    std::string text;
    LogLevel level;
    // Part of the mode's line; empty when the line is another's (an unreadable text is the
    // progress record's to report).
    const char* problem;
};

void PrintTo(const BrokenSave& value, std::ostream* out) {
    *out << value.name;
}

// A board of 5 × 7 with a 4 at (2, 6) and a 2 at (0, 0), and the given members after it.
std::string Board35(const std::string& members) {
    std::vector<int> field(35, 0);
    field[GameState::FieldIndex({2, 6}, 7)] = 4;
    field[0] = 2;
    std::string text = R"({"field":[)";
    for (size_t i = 0; i < field.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(field[i]);
    }
    return text + "]," + members + "}";
}

class FallingBrokenSaveTest : public FallingModeFixture,
                              public ::testing::WithParamInterface<BrokenSave> {};

TEST_P(FallingBrokenSaveTest, StartsANewGameWithOneLogLine) {
    Unlock();
    PrefStore::Current().SetString(Id, GetParam().text);
    testing::LogRecorder log;
    Build();
    ExpectNewGame(*this, Game());
    EXPECT_EQ(Stored()->GetField(), Game().FieldNumbers());
    EXPECT_FALSE(Stored()->IsGameOver());

    std::vector<std::string> lines =
        GetParam().level == LogLevel::Error ? log.Errors() : log.Infos();
    // The progress record's own line when it is loaded is not about the mode.
    std::erase_if(lines, [](const std::string& l) { return l.rfind("UserProgress", 0) == 0; });
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    const size_t others =
        GetParam().level == LogLevel::Error ? log.Infos().size() - 1 : log.Errors().size();
    EXPECT_EQ(others, 0u);
    if (*GetParam().problem) {
        EXPECT_NE(lines[0].find("Falling"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(GetParam().problem), std::string::npos) << lines[0];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FallingBrokenSaveTest,
    ::testing::Values(
        BrokenSave{"NotJson", "{\"field\": [1, 2", LogLevel::Error, ""},
        BrokenSave{"FieldTooShort",
                   R"({"field":[2,4,8],"currentBrick":{"x":0,"y":0},"nextBrick":2})",
                   LogLevel::Error, "3 cells"},
        BrokenSave{"CurrentOffTheBoard", Board35(R"("currentBrick":{"x":5,"y":6},"nextBrick":2)"),
                   LogLevel::Error, "off the board"},
        BrokenSave{"CurrentBelowTheBoard",
                   Board35(R"("currentBrick":{"x":2,"y":-1},"nextBrick":2)"), LogLevel::Error,
                   "off the board"},
        BrokenSave{"CurrentOnAnEmptyCell", Board35(R"("currentBrick":{"x":3,"y":6},"nextBrick":2)"),
                   LogLevel::Error, "on an empty cell"},
        BrokenSave{"NumberNoBrickHas",
                   R"({"field":[3,0,0,0,0,0,4,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,)"
                   R"(0,0,0,0],"currentBrick":{"x":0,"y":6},"nextBrick":2})",
                   LogLevel::Error, "number"},
        BrokenSave{"PreviewNoBrickHas", Board35(R"("currentBrick":{"x":2,"y":6},"nextBrick":0)"),
                   LogLevel::Error, "preview"},
        BrokenSave{"GameOver",
                   Board35(R"("isGameOver":true,"currentBrick":{"x":2,"y":6},"nextBrick":2)"),
                   LogLevel::Info, "over"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FallingSaveTest, ANewGameKeepsTheBestScore) {
    Unlock();
    PrefStore::Current().SetString(
        Id, Board35(R"("score":50,"topScore":70,"isGameOver":true,"currentBrick":{"x":2,"y":6},)"
                    R"("nextBrick":2)"));
    Build();
    ExpectNewGame(*this, Game());
    EXPECT_EQ(State().TopScore(), 70);
    EXPECT_EQ(Stored()->TopScore(), 70);
}

using FallingTimeTest = FallingModeFixture;

TEST_F(FallingTimeTest, ALockedModeStandsStillTakesNoMovesAndAsksForNoFrames) {
    Unlock(false);
    Save({{{2, 6}, 4}, {{0, 0}, 2}}, {2, 6}, 8);
    Build();
    ASSERT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    // (Left and Right flip the carousel while the board cannot be played.)
    driver.KeyDown(Key::Down);
    driver.RunSeconds(3.0);
    EXPECT_EQ(Current(), (GridCoord{2, 6}));
    EXPECT_FALSE(Busy());
}

TEST_F(FallingTimeTest, APauseHoldsTheDescentAndTheMovesUntilTheGameResumes) {
    Play({{{2, 6}, 4}, {{0, 0}, 2}}, {2, 6}, 8);
    driver.RunSeconds(0.5);
    EXPECT_TRUE(Busy());  // the descent keeps the loop ticking
    driver.Tap(Scene::Find(main_scene::PauseToggle)->Position());
    driver.RunSeconds(0.5);  // the board shrinks away
    ASSERT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_FALSE(Busy());
    // Keys that would jump and hurry the brick in play (Left and Right flip the carousel from
    // the pause screen).
    driver.KeyDown(Key::Digit1);
    driver.KeyDown(Key::Down);
    driver.RunSeconds(3.0);
    EXPECT_EQ(Current(), (GridCoord{2, 6}));

    driver.Tap(Scene::Find("Paused")->Position());
    ASSERT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    // Half a second had gathered before the pause; the step comes half a second after it.
    driver.RunSeconds(0.4);
    EXPECT_EQ(Current(), (GridCoord{2, 6}));
    driver.RunSeconds(0.2);
    EXPECT_EQ(Current(), (GridCoord{2, 5}));
}

// A frame longer than a fast-fall step still moves a falling brick one row; the rest carries
// over to the next frame.
TEST_F(FallingTimeTest, ALongFrameMovesAFallingBrickOneRowAndCarriesTheRest) {
    Play({{{2, 6}, 4}, {{0, 0}, 2}}, {2, 6}, 8);
    player.TapColumn(2);
    ASSERT_TRUE(Game().isFalling);
    ASSERT_EQ(Current().y, 5);
    const float step = 1.0f / Game().fallSpeed;
    const float gathered = Game().timeSinceMoveDown;
    driver.Tick(step * 2.5);
    EXPECT_EQ(Current().y, 4);
    EXPECT_NEAR(Game().timeSinceMoveDown, gathered + step * 1.5f, 1e-4f);
    driver.Tick(0.0);
    EXPECT_EQ(Current().y, 3);
}

}  // namespace
}  // namespace quorvel
