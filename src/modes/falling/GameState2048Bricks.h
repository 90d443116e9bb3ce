#pragma once
// The falling-brick mode's state: beside the board, the falling brick's cell and the preview.

#include "engine/Math.h"
#include "progress/GameState.h"

namespace quorvel {

class GameState2048Bricks : public GameState {
public:
    GridCoord CurrentBrick() const { return currentBrick; }
    void SetCurrentBrick(GridCoord value) { currentBrick = value; }
    int NextBrick() const { return nextBrick; }
    void SetNextBrick(int value) { nextBrick = value; }

protected:
    void WriteMembers(nlohmann::ordered_json& object) const override;
    void ReadMembers(const nlohmann::ordered_json& object) override;

private:
    GridCoord currentBrick;
    int nextBrick = 0;
};

}  // namespace quorvel
