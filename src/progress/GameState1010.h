/*
 * Adds three lists to the shared game record and gets them saved and loaded by overriding the two
 * member hooks that the base's ToJson and ReadJson call.
 */
#pragma once
// The block-placement mode's state: beside the board, the figures waiting in the tray slots.

#include <vector>

#include "progress/GameState.h"

namespace quorvel {

class GameState1010 : public GameState {
public:
    // Each getter returns a copy, so a changed list reaches the record only through its setter.
    std::vector<int> GetFigures() const { return figures; }
    void SetFigures(const std::vector<int>& value) { figures = value; }
    std::vector<float> GetFigureRotations() const { return figureRotations; }
    void SetFigureRotations(const std::vector<float>& value) { figureRotations = value; }
    std::vector<int> GetFigureIndexes() const { return figureIndexes; }
    void SetFigureIndexes(const std::vector<int>& value) { figureIndexes = value; }

protected:
    void WriteMembers(nlohmann::ordered_json& object) const override;
    void ReadMembers(const nlohmann::ordered_json& object) override;

private:
    std::vector<int> figures;
    std::vector<float> figureRotations;
    std::vector<int> figureIndexes;
};

}  // namespace quorvel
