#pragma once
// The block-placement mode's state: beside the board, the figures waiting in the tray slots,
// and what a brick's entry on the board adds to its colour index (colorIndexBase). Saves of the
// first form lack that member and stored the colour index itself, so a brick of colour 0 read
// as an empty cell; they read as base 0 and load as they always did. Saves now use base 1, so
// every colour survives and 0 stays the empty cell.

#include <vector>

#include "progress/GameState.h"

namespace quorvel {

class GameState1010 : public GameState {
public:
    std::vector<int> GetFigures() const { return figures; }
    void SetFigures(const std::vector<int>& value) { figures = value; }
    std::vector<float> GetFigureRotations() const { return figureRotations; }
    void SetFigureRotations(const std::vector<float>& value) { figureRotations = value; }
    std::vector<int> GetFigureIndexes() const { return figureIndexes; }
    void SetFigureIndexes(const std::vector<int>& value) { figureIndexes = value; }
    int ColorIndexBase() const { return colorIndexBase; }
    void SetColorIndexBase(int value) { colorIndexBase = value; }

protected:
    void WriteMembers(nlohmann::ordered_json& object) const override;
    void ReadMembers(const nlohmann::ordered_json& object) override;

private:
    std::vector<int> figures;
    std::vector<float> figureRotations;
    std::vector<int> figureIndexes;
    int colorIndexBase = 0;
};

}  // namespace quorvel
