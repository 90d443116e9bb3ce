#pragma once
// The day's game: one board a day per mode, the same for every player. Its deals come from a
// source of its own (DealSource), seeded from the date and the mode's id, so nothing else the
// game draws (coins, sounds, effects) can shift them and two players who make the same moves see
// the same game. Its state is kept under a key of its own per mode and day, beside the free
// game, and the days on which a daily game was finished make the streak.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

class PrefStore;

namespace daily {

struct Date {
    int year = 1970;
    int month = 1;
    int day = 1;
    auto operator<=>(const Date&) const = default;
};

// "YYYY-MM-DD" of a real calendar day (years 1970 to 9999); nothing for anything else.
std::optional<Date> ParseDate(std::string_view text);
std::string Format(Date date);
// Days since 1970-01-01, and back.
long DayNumber(Date date);
Date FromDayNumber(long days);
// The device's local date now.
Date Today();

// The seed of the mode's board on that day: the same on every device.
uint64_t Seed(Date date, std::string_view modeId);

// The day's deals: a small generator whose whole state is one number, saved with the game so a
// resumed or taken-back game deals on exactly as before. Its draws are its own arithmetic, not a
// library's distribution, so every build deals the same.
class DealSource {
public:
    explicit DealSource(uint64_t state) : state_(state) {}
    uint64_t State() const { return state_; }
    // Whole number in [lo, hi); an empty range gives lo.
    int Range(int lo, int hi);
    // In [lo, hi).
    float Range(float lo, float hi);

private:
    uint64_t Next();
    uint64_t state_;
};

// The day's game chosen for this run, or none for the free game. Following today, the date is
// the device's own and moves on with it; a fixed date (--daily, ?daily=) stays.
void ChooseToday();
void ChooseDate(Date date);
void ChooseFree();
// Follows the device's date when the day's game follows today: a new day deals a new board.
void Refresh();
std::optional<Date> Chosen();
bool FollowsToday();

// Where a mode's state is kept: the mode's id for the free game, "<id>.Daily.<date>" for the
// day's game.
std::string StateKey(const std::string& modeId, Date date);
std::string KeyFor(const std::string& modeId);

// The days finished, as stored under FinishedKey: dates, oldest first, without repeats.
inline constexpr const char* FinishedKey = "Daily.Finished";
std::vector<Date> FinishedDays(PrefStore& store);
// Whether stored text is such a list (an import's check).
bool IsFinishedList(const std::string& text);
void RecordFinished(PrefStore& store, Date date);
// Days in a row, up to `today`, with a finished daily game in any mode. A streak lives on
// through a day not yet played: it ends only when a whole day passed without one.
int Streak(const std::vector<Date>& finished, Date today);
// The streak as the game shows it: "1 day", "4 days".
std::string StreakWords(int days);

// How many times the day's game of the mode was taken back, kept beside its state.
std::string TakeBacksKey(const std::string& stateKey);
int TakeBacks(PrefStore& store, const std::string& stateKey);
void CountTakeBack(PrefStore& store, const std::string& stateKey);

// What a player shares: "Quorvel · Dice · 2027-01-05 · 1,234", and the take-backs if any.
std::string ResultText(const std::string& modeTitle, Date date, int score, int takeBacks);

}  // namespace daily
}  // namespace quorvel
