/*
 * Works out which date is being played and what hangs on it: a seed, the key of the saved state,
 * the finished days, the streak and the result text. The choice is one value shared by the whole
 * process; the Choose functions set it, and a date that follows today moves only when Refresh is
 * called. Dates are saved as text such as 2024-03-05, while stepping from day to day goes through
 * DayNumber and FromDayNumber.
 */
#include "progress/Daily.h"

#include <algorithm>
#include <charconv>
#include <ctime>

#include "engine/JsonFields.h"
#include "engine/PrefStore.h"
#include "progress/ProgressTesting.h"

namespace quorvel::daily {

namespace {

// No date means free play, where KeyFor returns the bare mode id.
struct Choice {
    std::optional<Date> date;
    bool followsToday = false;
};

std::optional<Date>& TestsToday() {
    static std::optional<Date> date;
    return date;
}

Choice& Current() {
    static Choice choice;
    return choice;
}

bool ParseNumber(std::string_view text, int& out) {
    // Checked by hand because from_chars accepts a minus sign and also succeeds on a leading
    // number, reading 12 from "12a".
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return std::from_chars(text.data(), text.data() + text.size(), out).ec == std::errc{};
}

// The month must already be within 1 to 12, as it indexes the table. February has 29 days in 2000
// but 28 in 1900.
int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

std::string TwoDigits(int value) {
    return std::string(1, static_cast<char>('0' + value / 10)) +
           static_cast<char>('0' + value % 10);
}

// Thousands apart with commas, as the player reads a score.
std::string Grouped(int value) {
    const std::string digits = std::to_string(value);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits remains, but not right after a minus
        // sign: -123456 becomes -123,456.
        if (i > 0 && digits[i - 1] != '-' && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

}  // namespace

std::optional<Date> ParseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    Date date;
    if (!ParseNumber(text.substr(0, 4), date.year) || !ParseNumber(text.substr(5, 2), date.month) ||
        !ParseNumber(text.substr(8, 2), date.day))
        return std::nullopt;
    // The month is tested before DaysInMonth is reached, which keeps its table index in range.
    if (date.year < 1970 || date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > DaysInMonth(date.year, date.month))
        return std::nullopt;
    return date;
}

std::string Format(Date date) {
    return std::to_string(date.year) + "-" + TwoDigits(date.month) + "-" + TwoDigits(date.day);
}

// The civil-calendar day count of the proleptic Gregorian calendar, in whole-number steps.
long DayNumber(Date date) {
    // Years are counted from March, so the leap day falls at the very end of a year and shifts no
    // month within it.
    const long y = date.year - (date.month <= 2 ? 1 : 0);
    const long era = y / 400;
    const long yearOfEra = y - era * 400;
    const long monthFromMarch = date.month > 2 ? date.month - 3 : date.month + 9;
    // The fraction gives the days before each month from March: 0, 31, 61 and so on.
    const long dayOfYear = (153 * monthFromMarch + 2) / 5 + date.day - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // Shifts the count so that 1970-01-01 is day 0: 4 eras of 146097 days plus 135080 days make
    // 719468.
    return era * 146097 + dayOfEra - 719468;
}

Date FromDayNumber(long days) {
    days += 719468;
    const long era = days / 146097;
    const long dayOfEra = days - era * 146097;
    // Takes out the leap days before dividing by 365. The last day of an era, 146096, becomes
    // 145999 and so year 399, not 400.
    const long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long monthFromMarch = (5 * dayOfYear + 2) / 153;
    Date date;
    date.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    // Months 10 and 11 from March are January and February, which belong to the next calendar
    // year.
    date.month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    date.year = static_cast<int>(yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0));
    return date;
}

Date Today() {
    // A date set by the tests wins over the clock; otherwise the day is the one in the device's
    // local time zone.
    if (TestsToday()) return *TestsToday();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

uint64_t Seed(Date date, std::string_view modeId) {
    // FNV-1a over the date and the id: fixed arithmetic, the same everywhere.
    uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](std::string_view text) {
        for (char c : text) {
            // Whether char is signed differs between platforms; without the cast, a byte above 127
            // could give another seed there.
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ull;
        }
    };
    mix(Format(date));
    mix("/");
    mix(modeId);
    return hash;
}

uint64_t DealSource::Next() {
    // splitmix64: every state is valid, and one number is the whole of it.
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

int DealSource::Range(int lo, int hi) {
    // An empty range returns without drawing, so the sequence does not advance. Otherwise hi
    // itself is never returned.
    if (hi <= lo) return lo;
    // Widened first, as hi - lo can overflow an int. For a span of 6, an upper half of 0x80000000
    // gives 3 and the largest one gives 5.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    // The top 32 bits scaled to the span: no division, so no build rounds it otherwise.
    const uint64_t drawn = ((Next() >> 32) * span) >> 32;
    return static_cast<int>(lo + static_cast<int64_t>(drawn));
}

float DealSource::Range(float lo, float hi) {
    if (hi <= lo) return lo;
    // 24 bits fit a float exactly, so the fraction stays below 1 without being rounded up.
    const float unit = static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24);
    return lo + (hi - lo) * unit;
}

void ChooseToday() {
    Current() = {Today(), true};
}

void ChooseDate(Date date) {
    Current() = {date, false};
}

void ChooseFree() {
    Current() = {};
}

void Refresh() {
    // A date picked by hand stays put; one that follows today changes here and not by itself at
    // midnight.
    if (Current().followsToday) Current().date = Today();
}

std::optional<Date> Chosen() {
    return Current().date;
}

bool FollowsToday() {
    return Current().followsToday;
}

std::string StateKey(const std::string& modeId, Date date) {
    return modeId + ".Daily." + Format(date);
}

std::string KeyFor(const std::string& modeId) {
    const std::optional<Date> date = Chosen();
    return date ? StateKey(modeId, *date) : modeId;
}

std::vector<Date> FinishedDays(PrefStore& store) {
    std::vector<Date> days;
    const OrderedJson stored = ParseJson(store.GetString(FinishedKey, "[]"));
    if (!stored.is_array()) return days;
    // Entries that are not strings or not real dates are skipped, so one bad entry does not lose
    // the rest.
    for (const auto& entry : stored)
        if (entry.is_string())
            if (std::optional<Date> date = ParseDate(entry.get<std::string>()))
                days.push_back(*date);
    std::sort(days.begin(), days.end());
    // unique removes only neighbours that are equal, hence the sort before it.
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

bool IsFinishedList(const std::string& text) {
    const OrderedJson stored = ParseJson(text);
    // Stricter than FinishedDays: a single bad entry fails the whole list, while an empty array
    // passes.
    return stored.is_array() && std::all_of(stored.begin(), stored.end(), [](const auto& entry) {
               return entry.is_string() && ParseDate(entry.template get<std::string>());
           });
}

void RecordFinished(PrefStore& store, Date date) {
    std::vector<Date> days = FinishedDays(store);
    // A day already in the list leaves the store untouched.
    if (std::find(days.begin(), days.end(), date) != days.end()) return;
    days.push_back(date);
    std::sort(days.begin(), days.end());
    // A year and more is kept: far more than any streak needs to be counted.
    constexpr size_t Kept = 400;
    // The list is sorted, so the oldest days go: with 401 entries the first one is dropped.
    if (days.size() > Kept) days.erase(days.begin(), days.end() - Kept);
    OrderedJson list = OrderedJson::array();
    for (Date day : days) list.push_back(Format(day));
    store.SetString(FinishedKey, DumpJson(list));
}

std::string StreakWords(int days) {
    return days == 1 ? "1 day" : std::to_string(days) + " days";
}

int Streak(const std::vector<Date>& finished, Date today) {
    auto done = [&finished](long day) {
        return std::find(finished.begin(), finished.end(), FromDayNumber(day)) != finished.end();
    };
    long day = DayNumber(today);
    // An unfinished today does not break the streak yet. With the 3rd and 4th finished, the streak
    // is 2 on the 5th and 0 on the 6th.
    if (!done(day)) --day;
    int streak = 0;
    while (done(day)) {
        ++streak;
        --day;
    }
    return streak;
}

std::string TakeBacksKey(const std::string& stateKey) {
    return stateKey + ".TakenBack";
}

int TakeBacks(PrefStore& store, const std::string& stateKey) {
    // A negative stored count reads as 0, so the next take-back counts from there.
    return std::max(0, store.GetInt(TakeBacksKey(stateKey), 0));
}

void CountTakeBack(PrefStore& store, const std::string& stateKey) {
    store.SetInt(TakeBacksKey(stateKey), TakeBacks(store, stateKey) + 1);
}

std::string ResultText(const std::string& modeTitle, Date date, int score, int takeBacks) {
    std::string text = "Quorvel · " + modeTitle + " · " + Format(date) + " · " + Grouped(score);
    if (takeBacks == 1) text += " · 1 move taken back";
    if (takeBacks > 1) text += " · " + std::to_string(takeBacks) + " moves taken back";
    return text;
}

}  // namespace quorvel::daily

namespace quorvel::testing {

// Passing no date returns Today to the clock. A date already chosen keeps its value until Refresh
// or a new choice.
void SetToday(std::optional<daily::Date> date) {
    daily::TestsToday() = date;
}

}  // namespace quorvel::testing
