#include "progress/Statistics.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/JsonFields.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "progress/ClampedCount.h"

namespace quorvel {

namespace {

std::unique_ptr<Statistics>& Slot() {
    static std::unique_ptr<Statistics> instance;
    return instance;
}

constexpr const char* Names[] = {"played",     "finished", "bestScore", "highest",
                                 "totalScore", "coinsWon", "seconds"};

int* Counts(ModeStatistics& entry, size_t index) {
    int* fields[] = {&entry.played,     &entry.finished, &entry.bestScore, &entry.highest,
                     &entry.totalScore, &entry.coinsWon, &entry.seconds};
    return fields[index];
}

}  // namespace

Statistics& Statistics::Current() {
    if (!Slot()) Slot() = std::make_unique<Statistics>(Load());
    return *Slot();
}

void Statistics::Unload() {
    Slot().reset();
}

Statistics Statistics::Load() {
    Statistics record;
    OrderedJson object = ParseJson(PrefStore::Current().GetString(StoreKey, "{}"));
    if (!object.is_object()) {
        Log::Error("Saved entry \"" + std::string(StoreKey) +
                   "\" is not a JSON object; the statistics count from zero");
        return record;
    }
    for (const auto& [mode, value] : object.items()) {
        if (!value.is_object()) continue;
        ModeStatistics entry;
        for (size_t i = 0; i < std::size(Names); ++i) {
            int* count = Counts(entry, i);
            ReadJsonMember(value, Names[i], *count);
            *count = std::max(*count, 0);
        }
        ReadJsonMember(value, "open", entry.open);
        // Nothing finished that was not played.
        entry.played = std::max(entry.played, entry.finished);
        record.modes[mode] = entry;
    }
    return record;
}

void Statistics::Save() {
    OrderedJson object = OrderedJson::object();
    for (auto& [mode, entry] : modes) {
        OrderedJson fields = OrderedJson::object();
        for (size_t i = 0; i < std::size(Names); ++i) fields[Names[i]] = *Counts(entry, i);
        fields["open"] = entry.open;
        object[mode] = std::move(fields);
    }
    PrefStore::Current().SetString(StoreKey, object.dump());
}

void Statistics::OnNewGame(const std::string& mode) {
    if (!Entry(mode).open) return;
    Entry(mode).open = false;
    Save();
}

void Statistics::OnMove(const std::string& mode) {
    ModeStatistics& entry = Entry(mode);
    if (entry.open) return;
    entry.open = true;
    entry.played = AddClamped(entry.played, 1);
    Save();
}

void Statistics::OnGameOver(const std::string& mode) {
    ModeStatistics& entry = Entry(mode);
    // A game over with no move of the player's (a board dealt without a move) is no game.
    if (!entry.open) return;
    entry.open = false;
    entry.finished = AddClamped(entry.finished, 1);
    Save();
}

void Statistics::OnGains(const std::string& mode, int points, int coins, int score) {
    ModeStatistics& entry = Entry(mode);
    entry.totalScore = AddClamped(entry.totalScore, std::max(points, 0));
    entry.coinsWon = AddClamped(entry.coinsWon, std::max(coins, 0));
    entry.bestScore = std::max(entry.bestScore, score);
    Save();
}

void Statistics::OnHighest(const std::string& mode, int number) {
    ModeStatistics& entry = Entry(mode);
    if (number <= entry.highest) return;
    entry.highest = number;
    Save();
}

void Statistics::AddTime(const std::string& mode, double seconds) {
    if (!(seconds > 0)) return;
    unsavedTime[mode] += seconds;
    unsaved += seconds;
    if (unsaved >= WriteEverySeconds) Flush();
}

void Statistics::Flush() {
    if (unsavedTime.empty()) return;
    for (auto& [mode, seconds] : unsavedTime) {
        // Whole seconds are written; the rest waits for the next write.
        const double whole = std::floor(seconds);
        Entry(mode).seconds = AddClamped(Entry(mode).seconds, static_cast<int>(whole));
        seconds -= whole;
    }
    unsaved = 0;
    Save();
}

ModeStatistics Statistics::Of(const std::string& mode) const {
    auto it = modes.find(mode);
    return it == modes.end() ? ModeStatistics{} : it->second;
}

ModeStatistics Statistics::Totals() const {
    ModeStatistics total;
    for (const auto& [mode, entry] : modes) {
        total.played = AddClamped(total.played, entry.played);
        total.finished = AddClamped(total.finished, entry.finished);
        total.bestScore = std::max(total.bestScore, entry.bestScore);
        total.highest = std::max(total.highest, entry.highest);
        total.totalScore = AddClamped(total.totalScore, entry.totalScore);
        total.coinsWon = AddClamped(total.coinsWon, entry.coinsWon);
        total.seconds = AddClamped(total.seconds, entry.seconds);
    }
    return total;
}

}  // namespace quorvel
