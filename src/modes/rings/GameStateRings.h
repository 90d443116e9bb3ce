#pragma once
// The rings mode's state: the board as ring cells (laid out like the flat board), the piece
// waiting to be placed and how many colours are in play.

#include <memory>
#include <vector>

#include "modes/rings/RingState.h"
#include "progress/GameState.h"

namespace quorvel {

class GameStateRings : public GameState {
public:
    using Rings = std::vector<std::shared_ptr<RingState>>;

    // A new list holding the same cells.
    Rings GetRings() const { return rings; }
    // Keeps a new list of the given cells; a null cell is a programming error and throws.
    void SetRings(const Rings& value);
    std::vector<int> GetNextRings() const { return nextRing; }
    void SetNextRings(const std::vector<int>& value) { nextRing = value; }
    int Colors() const { return colors; }
    void SetColors(int value) { colors = value; }

protected:
    void WriteMembers(nlohmann::ordered_json& object) const override;
    void ReadMembers(const nlohmann::ordered_json& object) override;

private:
    Rings rings;
    std::vector<int> nextRing;
    int colors = 0;
};

}  // namespace quorvel
