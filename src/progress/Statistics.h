#pragma once
// The record of the player's play, per mode: games played and finished, the best score, the
// highest number on a board, the total score, the coins the boards paid and the time played.
// Every change is written through to the store at once but for the time, which is written
// every few seconds, so a kill loses at most the move in flight and a few seconds of time. A
// damaged stored record is read as far as it can be: a damaged mode's entry counts from zero.

#include <map>
#include <string>

namespace quorvel {

struct ModeStatistics {
    int played = 0;
    int finished = 0;
    int bestScore = 0;
    int highest = 0;
    int totalScore = 0;
    int coinsWon = 0;
    int seconds = 0;
    // A game whose first move is counted and which has not ended yet, and its score and coins
    // at its last save; not shown.
    bool open = false;
    int lastScore = 0;
    int lastCoins = 0;
};

class Statistics {
public:
    static constexpr const char* StoreKey = "Statistics";
    // Time is written when this much has gathered since the last write.
    static constexpr double WriteEverySeconds = 5.0;

    // The one record of the run, loaded from the store on first use.
    static Statistics& Current();
    // Drops the loaded record (after the saves were replaced under it); the next Current()
    // reads the store again.
    static void Unload();

    // A new game is dealt: the next move begins a game played.
    void OnNewGame(const std::string& mode);
    // The player commits to a move; the first of a game counts the game as played.
    void OnMove(const std::string& mode);
    void OnGameOver(const std::string& mode);
    // The mode's game is saved with this score, coins won and highest number on its board:
    // what they rose by since the last save counts as won (a score that falls, in a new game or
    // a take-back, counts nothing; coins that fall count from zero, as a resumed game's do). Called
    // where the game is saved, so both are kept together.
    void OnSaved(const std::string& mode, int score, int coins, int highest);
    // Play time; written once enough has gathered, or at Flush.
    void AddTime(const std::string& mode, double seconds);
    void Flush();

    // The entry of `mode` (zeros for a mode never played) and the totals of every mode, the
    // best score and highest number being the greatest of any mode.
    ModeStatistics Of(const std::string& mode) const;
    ModeStatistics Totals() const;

private:
    static Statistics Load();
    ModeStatistics& Entry(const std::string& mode) { return modes[mode]; }
    void Save();

    std::map<std::string, ModeStatistics> modes;
    std::map<std::string, double> unsavedTime;
    double unsaved = 0;
};

}  // namespace quorvel
