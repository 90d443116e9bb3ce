/*
 * Keeps one record of play counts per mode, loaded from the store on first use and written back
 * whole as a single JSON object. A game runs through OnNewGame, OnMove and OnGameOver, and its
 * open flag lets it count once as played and once as finished. OnSaved compares the score and
 * coins with those of the last save and adds what they rose by. Time gathers outside the counts
 * until Flush moves it in, so time not yet flushed is lost when the record is unloaded.
 */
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

// These are the stored keys, in the same order as the pointers in Counts. A new count needs a
// place in both lists, and a renamed key no longer finds the values already saved.
constexpr const char* Names[] = {"played",     "finished", "bestScore", "highest",
                                 "totalScore", "coinsWon", "seconds"};

// Gives a pointer into the entry, so Load can write and Save can read through one table; the index
// must stay below the size of Names.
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

// References obtained from Current() dangle after this, so callers must fetch the record again.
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
        // Only this mode is skipped and starts from zero; the other modes are still read.
        if (!value.is_object()) continue;
        ModeStatistics entry;
        for (size_t i = 0; i < std::size(Names); ++i) {
            int* count = Counts(entry, i);
            ReadJsonMember(value, Names[i], *count);
            *count = std::max(*count, 0);
        }
        ReadJsonMember(value, "open", entry.open);
        ReadJsonMember(value, "lastScore", entry.lastScore);
        ReadJsonMember(value, "lastCoins", entry.lastCoins);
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
        fields["lastScore"] = entry.lastScore;
        fields["lastCoins"] = entry.lastCoins;
        object[mode] = std::move(fields);
    }
    PrefStore::Current().SetString(StoreKey, object.dump());
}

void Statistics::OnNewGame(const std::string& mode) {
    ModeStatistics& entry = Entry(mode);
    // With nothing to clear, the store is not written.
    if (!entry.open && entry.lastScore == 0 && entry.lastCoins == 0) return;
    // A game left before its end stays counted as played but not as finished. Clearing the last
    // score and coins lets the first save of the new game count in full.
    entry.open = false;
    entry.lastScore = 0;
    entry.lastCoins = 0;
    Save();
}

void Statistics::OnMove(const std::string& mode) {
    ModeStatistics& entry = Entry(mode);
    // Later moves of the same game stop here, so they neither count nor write.
    if (entry.open) return;
    entry.open = true;
    entry.played = AddClamped(entry.played, 1);
    Save();
}

void Statistics::OnGameOver(const std::string& mode) {
    ModeStatistics& entry = Entry(mode);
    // A game over with no move of the player's (a board dealt without a move) is no game.
    if (!entry.open) return;
    // Closing the game makes a repeated call return early. The last score and coins stay, so a
    // save after the end adds only what is new.
    entry.open = false;
    entry.finished = AddClamped(entry.finished, 1);
    Save();
}

void Statistics::OnSaved(const std::string& mode, int score, int coins, int highest) {
    ModeStatistics& entry = Entry(mode);
    // The copy is compared at the end, so saving an unchanged game does not write the statistics
    // again.
    const ModeStatistics before = entry;
    // With 120 at the last save, a score of 150 adds 30; a following 100 adds 0 and becomes the
    // new base.
    entry.totalScore = AddClamped(entry.totalScore, std::max(score - entry.lastScore, 0));
    // The coins a game won are not saved with it: a game resumed after a restart counts them
    // from zero again.
    entry.coinsWon =
        AddClamped(entry.coinsWon, coins >= entry.lastCoins ? coins - entry.lastCoins : coins);
    entry.bestScore = std::max(entry.bestScore, score);
    entry.highest = std::max(entry.highest, highest);
    entry.lastScore = score;
    entry.lastCoins = coins;
    if (entry.totalScore != before.totalScore || entry.coinsWon != before.coinsWon ||
        entry.bestScore != before.bestScore || entry.highest != before.highest ||
        entry.lastScore != before.lastScore || entry.lastCoins != before.lastCoins)
        Save();
}

void Statistics::AddTime(const std::string& mode, double seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0)) return;
    unsavedTime[mode] += seconds;
    unsaved += seconds;
    // The threshold applies to the sum over all modes: 3 seconds in one and 2 in another reach 5
    // and write both.
    if (unsaved >= WriteEverySeconds) Flush();
}

void Statistics::Flush() {
    if (unsavedTime.empty()) return;
    for (auto& [mode, seconds] : unsavedTime) {
        // Whole seconds are written; the rest waits for the next write.
        const double whole = std::floor(seconds);
        Entry(mode).seconds = AddClamped(Entry(mode).seconds, static_cast<int>(whole));
        // From 5.3 seconds, 5 go into the count and about 0.3 stays in the map for this mode.
        seconds -= whole;
    }
    unsaved = 0;
    Save();
}

ModeStatistics Statistics::Of(const std::string& mode) const {
    // Looks up with find, because indexing the map would add an entry for a mode never played.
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
