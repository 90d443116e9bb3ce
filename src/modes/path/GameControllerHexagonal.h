#pragma once
// The path-merge mode on a hexagonal board: the columns are shifted, odd ones half a cell up,
// so every cell has six neighbours and paths, groups and merge walks run along six directions.
// Every rule of the mode is the square board's.

#include <vector>

#include "modes/path/GameController.h"

namespace quorvel {

class GameControllerHexagonal : public GameController {
public:
    std::vector<GridCoord> GetAdjacentCoords(GridCoord coords) const override;
    Point2 GetBrickPosition(Point2 coords) const override;
};

}  // namespace quorvel
