#pragma once
// The square board: cells of equal size filling the board's rectangle, (0, 0) the lower-left
// cell. The adjacency order (above, below, left, right) is the visiting order of every search
// on the board, and so decides which of several equally short paths is found.

#include <vector>

#include "engine/Math.h"

namespace quorvel {

struct SquareGeometry {
    // The side neighbours that lie on a board of `bricksCount` cells; `coords` must lie on it.
    static std::vector<GridCoord> GetAdjacentCoords(GridCoord coords, GridCoord bricksCount);
    static Point2 GetBrickSize(Point2 fieldSize, GridCoord bricksCount);
    // Layout position from the board's lower-left corner; `pivot` is the brick template's.
    static Point2 GetBrickPosition(Point2 coords, Point2 fieldSize, GridCoord bricksCount,
                                   Point2 pivot);
};

}  // namespace quorvel
