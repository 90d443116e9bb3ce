// The statistics through the real main scene: seeded games in every mode through its player,
// counted as played, across a restart and a kill; a game to its end; the time played only while
// the game's time runs; a damaged record; the screen's pages and keys.

#include <random>

#include "MainSceneFixture.h"
#include "TestSupport.h"
#include "app/StatisticsScreen.h"
#include "players/PlayerTable.h"
#include "progress/Daily.h"
#include "progress/Statistics.h"
#include "progress/UserProgress.h"

namespace quorvel {
namespace {

using testing::MainSceneFixture;

using testing::AllModes;
using testing::Mode;

// The seconds are left out on purpose: played time is written at intervals, so a kill may lose
// some of it while the counts must match exactly.
bool SameCounts(const ModeStatistics& a, const ModeStatistics& b) {
    return a.played == b.played && a.finished == b.finished && a.bestScore == b.bestScore &&
           a.highest == b.highest && a.totalScore == b.totalScore && a.coinsWon == b.coinsWon;
}

class StatisticsPlay : public MainSceneFixture {
protected:
    // The mode under test comes first and is the one in play; the second preset has its own id,
    // which shows whether counts leak into another entry. The player is made after Start because
    // it drives the scene through the driver.
    void StartMode(Mode chosen) {
        mode = chosen;
        UsePresets({{mode->id, 0, 0, mode->id}, {"Other", 0, 0, "Merged"}});
        Start();
        player = MakePlayer(*mode, *driver);
        ASSERT_TRUE(player->WaitUntilReady());
    }
    // Plays `moves` moves or to the end; returns the points the score gained on the way.
    int Play(std::mt19937_64& random, int moves) {
        // Losses are not subtracted: a score going 10, 4, 9 gains 5, not -1. This is the sum the
        // recorded total is compared with.
        int gained = 0;
        for (int move = 0; move < moves && !player->IsGameOver(); ++move) {
            const int before = player->LiveScore();
            // An empty text means the move was made; anything else is reported as the failure.
            EXPECT_EQ(player->PlayMove(random), "");
            EXPECT_TRUE(player->WaitUntilReady());
            driver->RunFrames(1);
            gained += std::max(player->LiveScore() - before, 0);
        }
        return gained;
    }
    ModeStatistics Recorded() { return Statistics::Current().Of(mode->id); }
    void Restart() {
        // The player was built on the driver, so it goes first; a new one is made once the new
        // scene has started.
        player.reset();
        driver.reset();
        ::quorvel::testing::ResetUserProgress();
        Start();
        player = MakePlayer(*mode, *driver);
        ASSERT_TRUE(player->WaitUntilReady());
    }

    Mode mode = nullptr;
    std::unique_ptr<ModePlayer> player;
};

class StatisticsOfEveryMode : public StatisticsPlay, public ::testing::WithParamInterface<Mode> {};

TEST_P(StatisticsOfEveryMode, CountAGameAsPlayedAndKeepItAcrossAKillAndARestart) {
    StartMode(GetParam());
    // The count starts with the first move, so opening a mode without playing leaves the
    // statistics alone.
    EXPECT_EQ(Recorded().played, 0) << "a board dealt is no game played yet";
    // A fixed seed keeps the choice of moves the same from run to run.
    std::mt19937_64 random(7);
    const int gained = Play(random, 12);
    const ModeStatistics played = Recorded();
    EXPECT_EQ(played.played, 1);
    // Twelve moves may already end a game in some mode, so the expected count follows the player
    // instead of being fixed at 0.
    EXPECT_EQ(played.finished, player->IsGameOver() ? 1 : 0);
    EXPECT_EQ(played.totalScore, gained);
    EXPECT_EQ(played.bestScore, player->LiveTopScore());
    EXPECT_EQ(played.coinsWon,
              UserProgress::Current().GetGameState<GameState>(mode->id)->CoinsWon());
    EXPECT_EQ(Statistics::Current().Of("Other").played, 0);

    // A kill keeps everything but the time not yet written: what the store holds is the same.
    Statistics::Unload();
    // After Unload the record has to be read from the store again, so this compares written values
    // and not those in memory.
    EXPECT_TRUE(SameCounts(Recorded(), played));
    Restart();
    EXPECT_TRUE(SameCounts(Recorded(), played));
    // The game resumed is the same game.
    if (!player->IsGameOver()) {
        // One more move in the resumed game would raise the count to 2 if the restart had made it
        // look like a new game.
        Play(random, 1);
        EXPECT_EQ(Recorded().played, 1);
    }
}

// The mode ids become part of the test names, so they must be unique and made of letters, digits
// or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Modes, StatisticsOfEveryMode, ::testing::ValuesIn(AllModes()),
                         [](const auto& info) { return info.param->id; });

TEST_F(StatisticsPlay, AGamePlayedToItsEndIsFinishedAndTheNextOneIsASecondGame) {
    StartMode(FindMode("Path"));
    std::mt19937_64 random(11);
    // 2000 is a ceiling, not a length: Play stops at the end of the game, and the ASSERT below
    // fails if the end was not reached.
    const int gained = Play(random, 2000);
    ASSERT_TRUE(player->IsGameOver());
    driver->RunFrames(3);
    EXPECT_EQ(Recorded().finished, 1);
    EXPECT_EQ(Recorded().played, 1);
    EXPECT_EQ(Recorded().totalScore, gained);
    const int best = Recorded().bestScore;
    EXPECT_GT(best, 0);

    // The panel comes in, and its interstitial over it.
    ASSERT_TRUE(WaitForGameOverPanel());
    driver->RunFrames(3);
    // The card does not have to appear, but when it does it lies over the panel and must be gone
    // before Play Again can be tapped.
    if (CardShown()) WatchCardToTheEnd();
    TapOn(main_scene::PlayAgain);
    driver->RunFrames(3);
    player = MakePlayer(*mode, *driver);
    ASSERT_TRUE(player->WaitUntilReady());
    ASSERT_FALSE(player->IsGameOver());
    // The new game has to start from 0 for its gains to add cleanly to the first game's total.
    ASSERT_EQ(player->LiveScore(), 0);
    const int more = Play(random, 3);
    EXPECT_EQ(Recorded().played, 2);
    EXPECT_EQ(Recorded().finished, 1);
    EXPECT_EQ(Recorded().totalScore, gained + more);
    // The best score is the higher of the two games while the total adds both: with 50 and then 8,
    // best stays 50 and the total is 58.
    EXPECT_EQ(Recorded().bestScore, std::max(best, player->LiveScore()));
    EXPECT_EQ(Statistics::Current().Totals().played, 2);
}

TEST_F(StatisticsPlay, TimeCountsOnlyWhileTheGamesTimeRuns) {
    StartMode(FindMode("Tap"));
    // One second more than the writing interval makes sure that at least one write has happened
    // before the record is read.
    driver->RunSeconds(Statistics::WriteEverySeconds + 1.0);
    const int running = Recorded().seconds;
    EXPECT_GE(running, static_cast<int>(Statistics::WriteEverySeconds));
    TapOn(main_scene::StatisticsButton);
    driver->RunFrames(2);
    ASSERT_NE(Find(main_scene::Statistics), nullptr);
    driver->RunSeconds(Statistics::WriteEverySeconds * 3);
    // Flushing writes out any time still held back, so time wrongly counted behind the open screen
    // would show up here.
    Statistics::Current().Flush();
    // The three intervals spent on the screen must add nothing; the one second of slack covers the
    // running time not yet written when it opened.
    EXPECT_LE(Recorded().seconds, running + 1);
}

TEST_F(StatisticsPlay, ADamagedRecordIsReadAsFarAsItGoes) {
    // Each kind of damage stands alone: more games finished than played, a text for a number, a
    // negative count and a list for a mode. The good value of "Merged" after them must still be
    // read.
    PrefStore::Current().SetString(
        Statistics::StoreKey,
        R"({"Tap": {"played": 4, "finished": 9, "bestScore": "many", "coinsWon": -3},)"
        R"( "Path": [1, 2], "Merged": {"totalScore": 50}})");
    ::quorvel::testing::ResetUserProgress();
    const ModeStatistics tap = Statistics::Current().Of("Tap");
    EXPECT_EQ(tap.finished, 9);
    // The stored 4 is raised to the 9 finished games, keeping played at least as high as finished.
    EXPECT_EQ(tap.played, 9) << "nothing finished that was not played";
    EXPECT_EQ(tap.bestScore, 0);
    EXPECT_EQ(tap.coinsWon, 0);
    EXPECT_EQ(Statistics::Current().Of("Path").played, 0);
    EXPECT_EQ(Statistics::Current().Of("Merged").totalScore, 50);
    PrefStore::Current().SetString(Statistics::StoreKey, "not json");
    ::quorvel::testing::ResetUserProgress();
    EXPECT_EQ(Statistics::Current().Totals().played, 0);
}

TEST_F(StatisticsPlay, TheScreenShowsTheModeInPlayThenEveryModeAndTheTotals) {
    PrefStore::Current().SetString(
        Statistics::StoreKey,
        R"({"Tap": {"played": 3, "seconds": 3720}, "Other": {"played": 2, "bestScore": 80}})");
    // Yesterday is today's day number minus one. Finishing that day alone gives a streak of 1,
    // although today's game is still open.
    daily::RecordFinished(PrefStore::Current(),
                          daily::FromDayNumber(daily::DayNumber(daily::Today()) - 1));
    StartMode(FindMode("Tap"));
    // Open from the settings, closed with Escape, with the keys pressing the arrows.
    TapOn(main_scene::SettingsButton);
    driver->RunFrames(2);
    TapOn(main_scene::SettingsStatistics);
    driver->RunFrames(2);
    ASSERT_NE(Find(main_scene::Statistics), nullptr);
    // Collects the value texts anew on each call, since the arrows change the page. The index
    // counts from 0 in the order found, and a line that does not exist gives "<missing>" instead
    // of reading past the end.
    auto value = [&](size_t line) {
        std::vector<Text*> texts;
        Find("StatisticsCard")->GetComponentsInChildren(texts, false);
        std::vector<std::string> values;
        for (Text* text : texts)
            if (text->Object().Name() == "Value") values.push_back(text->text);
        return line < values.size() ? values[line] : "<missing>";
    };
    EXPECT_EQ(TextOf(main_scene::StatisticsMode), "Tap");
    EXPECT_EQ(value(0), "3");
    // 3720 seconds are 62 minutes, shown as 1 hour and 2 minutes with the minutes padded to two
    // digits.
    EXPECT_EQ(value(6), "1 h 02 min");
    EXPECT_EQ(value(7), "1 day") << "the daily streak, across the modes";
    TapOn(main_scene::StatisticsNext);
    driver->RunFrames(1);
    EXPECT_EQ(TextOf(main_scene::StatisticsMode), "Other");
    EXPECT_EQ(value(2), "80");
    TapOn(main_scene::StatisticsNext);
    driver->RunFrames(1);
    EXPECT_EQ(TextOf(main_scene::StatisticsMode), StatisticsScreen::TotalsTitle);
    // The totals page adds the modes: 3 games of "Tap" and 2 of "Other" make 5.
    EXPECT_EQ(value(0), "5");
    EXPECT_EQ(value(7), "1 day");
    TapOn(main_scene::StatisticsPrevious);
    driver->RunFrames(1);
    EXPECT_EQ(TextOf(main_scene::StatisticsMode), "Other");
    driver->GetEngine().GetInput().QueueKeyDown(Key::Escape);
    driver->GetEngine().GetInput().QueueKeyUp(Key::Escape);
    driver->RunFrames(2);
    EXPECT_EQ(Find(main_scene::Statistics), nullptr);
    EXPECT_NE(Find(main_scene::Settings), nullptr) << "back to the settings it was opened from";
}

}  // namespace
}  // namespace quorvel
