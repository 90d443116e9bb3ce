#pragma once
// The dice-merge mode's state: beside the board, the dice waiting in the tray.

#include <vector>

#include "progress/GameState.h"

namespace quorvel {

class GameStateMerged : public GameState {
public:
    std::vector<int> GetNextBricks() const { return nextBricks; }
    void SetNextBricks(const std::vector<int>& value) { nextBricks = value; }

protected:
    void WriteMembers(nlohmann::ordered_json& object) const override;
    void ReadMembers(const nlohmann::ordered_json& object) override;

private:
    std::vector<int> nextBricks;
};

}  // namespace quorvel
