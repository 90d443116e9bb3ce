/*
 * Checks the rules of the daily games: which dates are real, how days are numbered, how a date and
 * a mode give a seed, how draws repeat, and how finished days make a streak. Dates are written as
 * text and parsed by a small helper, and stored lists and counts go through an in-memory
 * preference store. The choice between the free game and a day's game is state shared by the whole
 * process, so the test that changes it puts the free game back at the end.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/PrefStore.h"
#include "progress/Daily.h"
#include "progress/GameState.h"

namespace quorvel {
namespace {

using daily::Date;

// Only for dates known to be real: value() throws when parsing gave none, so a mistyped date
// cannot slip through.
Date D(const char* text) {
    return daily::ParseDate(text).value();
}

TEST(DailyDate, OnlyRealCalendarDaysInTheirOneFormParse) {
    // 2000 is a leap year because it divides by 400. Formatting the parsed date must give the same
    // text back.
    for (const char* good : {"2027-01-05", "2024-02-29", "2000-02-29", "1970-01-01", "9999-12-31"})
        EXPECT_EQ(daily::Format(D(good)), good);
    // Covers missing padding, wrong separators, months 0 and 13, days their month lacks, 1900 as a
    // century without a leap day, the day before 1970, a sign, a trailing space and full-width
    // digits.
    for (const char* bad :
         {"", "2027-1-05", "2027-01-5", "2027/01/05", "2027-13-01", "2027-00-10", "2027-04-31",
          "2023-02-29", "1900-02-29", "1969-12-31", "+027-01-05", "2027-01-05 ", "２０２７-01-05"})
        EXPECT_FALSE(daily::ParseDate(bad)) << bad;
}

TEST(DailyDate, DayNumbersCountEveryDayOnceAcrossMonthsYearsAndLeapDays) {
    EXPECT_EQ(daily::DayNumber(D("1970-01-01")), 0);
    // February 29 lies between these dates in 2000, hence 2; 2100 has no such day, hence 1.
    EXPECT_EQ(daily::DayNumber(D("2000-03-01")) - daily::DayNumber(D("2000-02-28")), 2);
    EXPECT_EQ(daily::DayNumber(D("2100-03-01")) - daily::DayNumber(D("2100-02-28")), 1);
    Date previous = D("1999-12-25");
    // Walks from 1999-12-26 to 2029-01-09. Each number must turn into a later date than the one
    // before and back into itself.
    for (long n = daily::DayNumber(previous) + 1; n < daily::DayNumber(D("2029-01-10")); ++n) {
        const Date date = daily::FromDayNumber(n);
        ASSERT_LT(previous, date);
        ASSERT_EQ(daily::DayNumber(date), n);
        ASSERT_TRUE(daily::ParseDate(daily::Format(date))) << daily::Format(date);
        previous = date;
    }
}

TEST(DailySeed, EachModeAndDayHasItsOwnAndItNeverChanges) {
    std::set<uint64_t> seeds;
    for (const char* mode : {"Merged", "Path", "PathHex", "Tap", "Falling", "Blocks", "Rings"})
        for (const char* day : {"2027-01-05", "2027-01-06", "2028-01-05"})
            seeds.insert(daily::Seed(D(day), mode));
    // Seven modes times three days; two equal seeds would leave the set smaller.
    EXPECT_EQ(seeds.size(), 21u);
    // FNV-1a of "2027-01-05/Merged", worked out apart from the game: a change here deals every
    // player a different board than before.
    EXPECT_EQ(daily::Seed(D("2027-01-05"), "Merged"), 0x648e8aba71150e8dull);
}

TEST(DailyDeals, TheSameStateDealsTheSameDrawsAndStaysInItsRange) {
    daily::DealSource a(42), b(42);
    // Both start outside the range, so the first draw replaces them.
    int lowest = 99, highest = -99;
    for (int i = 0; i < 2000; ++i) {
        // The upper end is excluded: draws run from -3 to 3. Both sources make the same calls in
        // the same order, since int and float draws come from one stream.
        const int drawn = a.Range(-3, 4);
        ASSERT_EQ(drawn, b.Range(-3, 4));
        lowest = std::min(lowest, drawn);
        highest = std::max(highest, drawn);
        const float f = a.Range(0.5f, 2.0f);
        ASSERT_EQ(f, b.Range(0.5f, 2.0f));
        ASSERT_GE(f, 0.5f);
        ASSERT_LT(f, 2.0f);
    }
    EXPECT_EQ(lowest, -3);
    EXPECT_EQ(highest, 3);
    // An empty range gives its lower end.
    EXPECT_EQ(a.Range(5, 5), 5);
    // Going on from a saved state is going on with the same stream.
    daily::DealSource resumed(a.State());
    EXPECT_EQ(resumed.Range(0, 1000000), a.Range(0, 1000000));
}

TEST(DailyDeals, TheDealStateIsSavedWithTheGameOnlyInADailyGame) {
    GameState free;
    EXPECT_EQ(free.ToJson().find("deal"), std::string::npos);
    GameState day;
    // The largest 64-bit value, 2 to the 64th minus 1. It is saved as text, and the plain number
    // 12 below is refused.
    day.SetDeal(18446744073709551615ull);
    GameState read;
    ASSERT_TRUE(read.ReadJson(day.ToJson()));
    EXPECT_EQ(read.Deal(), day.Deal());
    // A number instead of text, a trailing letter, a sign, one more than the largest value, and
    // empty text each leave the game without a deal.
    for (const char* damaged : {R"({"deal":12})", R"({"deal":"12x"})", R"({"deal":"-1"})",
                                R"({"deal":"18446744073709551616"})", R"({"deal":""})"}) {
        GameState state;
        state.ReadJson(damaged);
        EXPECT_FALSE(state.Deal()) << damaged;
    }
}

TEST(DailyChoice, TheStateKeyIsTheModesOwnOnlyInTheFreeGame) {
    daily::ChooseFree();
    EXPECT_EQ(daily::KeyFor("Tap"), "Tap");
    daily::ChooseDate(D("2027-01-05"));
    // The date in the key keeps a day's game from overwriting the free game or another day.
    EXPECT_EQ(daily::KeyFor("Tap"), "Tap.Daily.2027-01-05");
    // A given date stays; only a day's game that follows today moves with the device's date.
    daily::Refresh();
    EXPECT_EQ(daily::Chosen(), D("2027-01-05"));
    daily::ChooseToday();
    EXPECT_EQ(daily::Chosen(), daily::Today());
    daily::ChooseFree();
}

TEST(DailyStreak, CountsDaysInARowAndLivesThroughTheDayNotYetPlayed) {
    struct Case {
        std::vector<const char*> finished;
        const char* today;
        int streak;
    };
    // Counting goes back from today, or from yesterday if today is not finished. With the 1st, 3rd
    // and 4th done and today the 4th, it takes the 4th and 3rd and stops at the missing 2nd,
    // giving 2.
    const Case cases[] = {
        {{}, "2027-01-05", 0},
        {{"2027-01-05"}, "2027-01-05", 1},
        {{"2027-01-03", "2027-01-04"}, "2027-01-05", 2},  // today still open
        {{"2027-01-03", "2027-01-04", "2027-01-05"}, "2027-01-05", 3},
        {{"2027-01-02", "2027-01-03"}, "2027-01-05", 0},  // a whole day missed
        {{"2026-12-30", "2026-12-31", "2027-01-01", "2027-01-02"}, "2027-01-02", 4},
        {{"2024-02-28", "2024-02-29", "2024-03-01"}, "2024-03-01", 3},
        {{"2027-01-01", "2027-01-03", "2027-01-04"}, "2027-01-04", 2},
        {{"2027-01-06"}, "2027-01-05", 0},  // a replayed later day is no part of it
    };
    for (const Case& c : cases) {
        std::vector<Date> finished;
        for (const char* day : c.finished) finished.push_back(D(day));
        EXPECT_EQ(daily::Streak(finished, D(c.today)), c.streak) << c.today;
    }
}

TEST(DailyStreak, FinishedDaysAreStoredOnceEachInOrderAndADamagedListCountsNone) {
    MemoryPrefStore store;
    // Recorded out of order and with the 5th twice; the stored list must be sorted and without
    // repeats.
    for (const char* day : {"2027-01-05", "2027-01-03", "2027-01-05", "2027-01-04"})
        daily::RecordFinished(store, D(day));
    EXPECT_EQ(store.GetString(daily::FinishedKey), R"(["2027-01-03","2027-01-04","2027-01-05"])");
    EXPECT_EQ(daily::Streak(daily::FinishedDays(store), D("2027-01-06")), 3);
    // The number and February 30 are dropped, and the two real days are returned sorted although
    // stored the other way round.
    store.SetString(daily::FinishedKey, R"(["2027-01-05",7,"2027-02-30","2027-01-04"])");
    EXPECT_EQ(daily::FinishedDays(store), (std::vector<Date>{D("2027-01-04"), D("2027-01-05")}));
    store.SetString(daily::FinishedKey, "not a list");
    EXPECT_TRUE(daily::FinishedDays(store).empty());
    // Recording over an unreadable list starts a new one with just this day.
    daily::RecordFinished(store, D("2027-01-05"));
    EXPECT_EQ(daily::FinishedDays(store), std::vector<Date>{D("2027-01-05")});
}

TEST(DailyResult, TheTextNamesTheGameTheDayTheScoreAndTheTakeBacks) {
    const Date day = D("2027-01-05");
    // Thousands are separated by commas, and the part about moves taken back appears only from one
    // upwards, with its own singular.
    EXPECT_EQ(daily::ResultText("Dice", day, 1234, 0), "Quorvel · Dice · 2027-01-05 · 1,234");
    EXPECT_EQ(daily::ResultText("Dice", day, 0, 0), "Quorvel · Dice · 2027-01-05 · 0");
    EXPECT_EQ(daily::ResultText("Rings", day, 999, 1),
              "Quorvel · Rings · 2027-01-05 · 999 · 1 move taken back");
    EXPECT_EQ(daily::ResultText("Tap", day, 2147483647, 3),
              "Quorvel · Tap · 2027-01-05 · 2,147,483,647 · 3 moves taken back");
    MemoryPrefStore store;
    EXPECT_EQ(daily::TakeBacks(store, "Tap.Daily.2027-01-05"), 0);
    daily::CountTakeBack(store, "Tap.Daily.2027-01-05");
    daily::CountTakeBack(store, "Tap.Daily.2027-01-05");
    EXPECT_EQ(daily::TakeBacks(store, "Tap.Daily.2027-01-05"), 2);
    // Counts are kept per state key, so the next day starts from 0.
    EXPECT_EQ(daily::TakeBacks(store, "Tap.Daily.2027-01-06"), 0);
}

}  // namespace
}  // namespace quorvel
