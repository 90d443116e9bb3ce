#pragma once
// The hexagonal board: square columns whose odd ones are shifted up by half a cell, so a cell
// touches the two cells of each neighbouring column whose centres lie half a cell above and
// below its own. The path mode's hexagonal controller overrides the board's geometry with it.

#include <vector>

#include "engine/Math.h"

namespace quorvel {

struct HexagonalGeometry {
    // The four square neighbours first, in the square order, then the two of the shifted
    // columns: below-left and below-right for an even column, above-left and above-right for an
    // odd one.
    static std::vector<GridCoord> GetAdjacentCoords(GridCoord coords, GridCoord bricksCount);
    // Cells are (width ÷ columns) by (height ÷ (rows + 0.5)), so the shifted columns still fit.
    static Point2 GetBrickPosition(Point2 coords, Point2 fieldSize, GridCoord bricksCount,
                                   Point2 pivot);
};

}  // namespace quorvel
