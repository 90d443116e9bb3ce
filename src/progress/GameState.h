#pragma once
// What every mode keeps between runs: score, best score, the flat board, the game-over flag and
// the mode's colour theme. Modes with more to keep derive from it and append their members; the
// saved text lists the base members first, each kind's in declaration order. Records are shared:
// the score display and the mode hold the same object, so it is not copyable.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Math.h"

namespace quorvel {

class GameState {
public:
    GameState() = default;
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;
    virtual ~GameState() = default;

    int Score() const { return score; }
    // Also raises the best score when beaten, and StateUpdate on every call.
    void SetScore(int value);
    // Adds points to the score as SetScore does; the score stays within 0 … INT_MAX.
    void AddScore(int points);
    int TopScore() const { return topScore; }
    bool IsGameOver() const { return isGameOver; }
    void SetIsGameOver(bool value) { isGameOver = value; }
    const std::string& ThemeId() const { return themeId; }
    // The coins the board has paid in this game, for its end. Kept while the program runs, not
    // saved (the record's stored form stays as it is): a game resumed after a restart counts
    // from there.
    int CoinsWon() const { return coinsWon; }
    void AddCoinWon() { ++coinsWon; }
    void SetCoinsWon(int value) { coinsWon = value; }
    void SetThemeId(const std::string& value) { themeId = value; }

    // The state of the day's deals, in a daily game only (a free game deals from the process's
    // source): saved with the board, so a resumed game deals on where it stopped.
    const std::optional<uint64_t>& Deal() const { return deal; }
    void SetDeal(std::optional<uint64_t> value) { deal = value; }
    // What a daily game has dealt already but not yet played (a preview of coming pieces that
    // the mode keeps nowhere else): saved with the deals, so a resumed game shows it again
    // rather than dealing it anew.
    const std::vector<int>& Coming() const { return coming; }
    void SetComing(const std::vector<int>& value) { coming = value; }

    std::vector<int> GetField() const { return field; }
    void SetField(const std::vector<int>& value) { field = value; }
    // Where cell (x, y) of a board with `rows` rows sits in a saved field: column after column,
    // each from row 0 upwards.
    static size_t FieldIndex(GridCoord cell, int rows) {
        return static_cast<size_t>(cell.x) * static_cast<size_t>(rows) +
               static_cast<size_t>(cell.y);
    }

    Event<>& StateUpdate() { return stateUpdate; }

    // The saved form: one compact JSON object with every saved member of the actual kind.
    std::string ToJson() const;
    // Overwrites each member that `text` holds with the right type. Text that is not a JSON
    // object changes nothing and gives false.
    bool ReadJson(std::string_view text);

protected:
    virtual void WriteMembers(nlohmann::ordered_json& object) const;
    virtual void ReadMembers(const nlohmann::ordered_json& object);

private:
    Event<> stateUpdate;
    int score = 0;
    int topScore = 0;
    std::vector<int> field;
    bool isGameOver = false;
    int coinsWon = 0;
    std::string themeId;
    std::optional<uint64_t> deal;
    std::vector<int> coming;
};

}  // namespace quorvel
