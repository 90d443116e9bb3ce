/*
 * Pure arithmetic for a rectangular grid: neighbours inside the bounds, cell size and a point
 * within a cell.
 */
#include "board/SquareGeometry.h"

namespace quorvel {

std::vector<GridCoord> SquareGeometry::GetAdjacentCoords(GridCoord coords, GridCoord bricksCount) {
    std::vector<GridCoord> result;
    result.reserve(4);
    // Neighbours come in the order y + 1, y - 1, x - 1, x + 1; a corner cell gets two.
    if (coords.y + 1 < bricksCount.y) result.push_back({coords.x, coords.y + 1});
    if (coords.y - 1 >= 0) result.push_back({coords.x, coords.y - 1});
    if (coords.x - 1 >= 0) result.push_back({coords.x - 1, coords.y});
    if (coords.x + 1 < bricksCount.x) result.push_back({coords.x + 1, coords.y});
    return result;
}

Point2 SquareGeometry::GetBrickSize(Point2 fieldSize, GridCoord bricksCount) {
    return {fieldSize.x / static_cast<float>(bricksCount.x),
            fieldSize.y / static_cast<float>(bricksCount.y)};
}

Point2 SquareGeometry::GetBrickPosition(Point2 coords, Point2 fieldSize, GridCoord bricksCount,
                                        Point2 pivot) {
    Point2 size = GetBrickSize(fieldSize, bricksCount);
    // On a 400 by 400 field of 4 by 4 cells, cell (2, 1) with pivot 0.5 lands at (250, 150).
    return {coords.x * size.x + size.x * pivot.x, coords.y * size.y + size.y * pivot.y};
}

}  // namespace quorvel
