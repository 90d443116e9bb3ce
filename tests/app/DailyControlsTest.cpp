// The day's board on the mode's page: the switch beside the carousel's arrows, the streak under
// its label, and a finished day's game entering the streak.

#include "MainSceneFixture.h"
#include "TestSupport.h"
#include "app/GameSelector.h"
#include "engine/PrefStore.h"
#include "progress/Daily.h"
#include "progress/ProgressTesting.h"

namespace quorvel {
namespace {

class DailyControls : public testing::MainSceneFixture {
protected:
    void TearDown() override {
        daily::ChooseFree();
        MainSceneFixture::TearDown();
    }
    GameSelector& Selector() { return *Find(main_scene::Selector)->GetComponent<GameSelector>(); }
    std::string Today() { return daily::Format(daily::Today()); }
};

TEST_F(DailyControls, TheSwitchOpensTodaysBoardBesideTheFreeGameAndBack) {
    Start();
    const std::string free = PrefStore::Current().GetString("Merged");
    ASSERT_FALSE(free.empty());
    EXPECT_EQ(Find(main_scene::DailyStreak), nullptr) << "the streak shows on the day's page";

    TapOn(main_scene::DailyToggle);
    driver->RunFrames(3);
    const std::string key = "Merged.Daily." + Today();
    EXPECT_EQ(UserProgress::Current().CurrentStateKey(), key);
    GameState day;
    ASSERT_TRUE(day.ReadJson(PrefStore::Current().GetString(key)));
    EXPECT_EQ(day.Deal().has_value(), true);
    EXPECT_EQ(TextOf(main_scene::DailyStreak), "0 days");
    EXPECT_EQ(Find(main_scene::ShareResult), nullptr) << "nothing to share before the end";

    TapOn(main_scene::DailyToggle);
    driver->RunFrames(3);
    EXPECT_EQ(UserProgress::Current().CurrentStateKey(), "Merged");
    EXPECT_EQ(PrefStore::Current().GetString("Merged"), free);
}

TEST_F(DailyControls, FinishingTodaysGameAddsItsDayToTheStreakAndOffersTheResult) {
    const daily::Date yesterday = daily::FromDayNumber(daily::DayNumber(daily::Today()) - 1);
    daily::RecordFinished(PrefStore::Current(), yesterday);
    Start();
    TapOn(main_scene::DailyToggle);
    driver->RunFrames(3);
    EXPECT_EQ(TextOf(main_scene::DailyStreak), "1 day");

    auto state = UserProgress::Current().GetGameState<GameState>("Merged.Daily." + Today());
    state->SetIsGameOver(true);
    Selector().currentGame->OnGameOver();
    driver->RunFrames(3);
    EXPECT_EQ(TextOf(main_scene::DailyStreak), "2 days");
    EXPECT_NE(Find(main_scene::GameOver), nullptr);
    EXPECT_NE(Find(main_scene::ShareResult), nullptr);
}

// A day's game is played once: after its result, Play again goes on with the free game.
TEST_F(DailyControls, PlayAgainAfterTheDaysResultReturnsToTheFreeGame) {
    Start();
    const std::string free = PrefStore::Current().GetString("Merged");
    TapOn(main_scene::DailyToggle);
    driver->RunFrames(3);
    const std::string key = "Merged.Daily." + Today();
    UserProgress::Current().GetGameState<GameState>(key)->SetIsGameOver(true);
    UserProgress::Current().SaveGameState(key);
    Selector().currentGame->OnGameOver();
    ASSERT_TRUE(WaitForGameOverPanel());
    if (CardShown()) WatchCardToTheEnd();
    TapOn(main_scene::PlayAgain);
    driver->RunFrames(5);
    EXPECT_FALSE(daily::Chosen());
    EXPECT_EQ(UserProgress::Current().CurrentStateKey(), "Merged");
    EXPECT_EQ(PrefStore::Current().GetString("Merged"), free);
    GameState day;
    ASSERT_TRUE(day.ReadJson(PrefStore::Current().GetString(key)));
    EXPECT_TRUE(day.IsGameOver()) << "the day's result stays";
}

// Past midnight a finished day gives way to the new day's board; one still being played runs on
// until the mode is made again.
TEST_F(DailyControls, AtMidnightAFinishedDayGivesWayToTheNewDaysBoard) {
    const daily::Date first = daily::ParseDate("2027-01-05").value();
    const daily::Date second = daily::ParseDate("2027-01-06").value();
    testing::SetToday(first);
    Start();
    TapOn(main_scene::DailyToggle);
    driver->RunFrames(3);
    testing::SetToday(second);
    driver->RunFrames(3);
    EXPECT_EQ(UserProgress::Current().CurrentStateKey(), "Merged.Daily.2027-01-05");

    Selector().currentGame->OnGameOver();
    UserProgress::Current().GetGameState<GameState>("Merged.Daily.2027-01-05")->SetIsGameOver(true);
    testing::SetToday(first);
    driver->RunFrames(3);
    EXPECT_NE(Find(main_scene::ShareResult), nullptr);
    testing::SetToday(second);
    driver->RunFrames(3);
    EXPECT_EQ(UserProgress::Current().CurrentStateKey(), "Merged.Daily.2027-01-06");
    EXPECT_EQ(Find(main_scene::GameOver), nullptr);
    EXPECT_EQ(Find(main_scene::ShareResult), nullptr);
    // The day finished in its last minute still counts.
    EXPECT_EQ(TextOf(main_scene::DailyStreak), "1 day");
    testing::SetToday(std::nullopt);
}

// Replaying a friend's older day is no part of the streak.
TEST_F(DailyControls, FinishingAnOlderDayLeavesTheStreakAlone) {
    daily::ChooseDate(daily::ParseDate("2020-03-01").value());
    Start();
    Selector().currentGame->OnGameOver();
    driver->RunFrames(3);
    EXPECT_TRUE(daily::FinishedDays(PrefStore::Current()).empty());
}

}  // namespace
}  // namespace quorvel
