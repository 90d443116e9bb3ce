/*
 * Finds neighbours and places cells on a board whose odd columns sit half a cell higher, taking
 * the square board's results as the start.
 */
#include "board/HexagonalGeometry.h"

#include "board/SquareGeometry.h"

namespace quorvel {

std::vector<GridCoord> HexagonalGeometry::GetAdjacentCoords(GridCoord coords,
                                                            GridCoord bricksCount) {
    std::vector<GridCoord> result = SquareGeometry::GetAdjacentCoords(coords, bricksCount);
    const int x = coords.x;
    const int y = coords.y;
    if (x % 2 == 0) {
        if (x - 1 >= 0 && y - 1 >= 0) result.push_back({x - 1, y - 1});
        if (x + 1 < bricksCount.x && y - 1 >= 0) result.push_back({x + 1, y - 1});
    } else {
        if (x - 1 >= 0 && y + 1 < bricksCount.y) result.push_back({x - 1, y + 1});
        if (x + 1 < bricksCount.x && y + 1 < bricksCount.y) result.push_back({x + 1, y + 1});
    }
    return result;
}

Point2 HexagonalGeometry::GetBrickPosition(Point2 coords, Point2 fieldSize, GridCoord bricksCount,
                                           Point2 pivot) {
    float width = fieldSize.x / static_cast<float>(bricksCount.x);
    float height = fieldSize.y / (static_cast<float>(bricksCount.y) + 0.5f);
    // A fractional x takes the shift of its nearest column. With 4 rows in a height of 9 a cell is
    // 2 high, so at pivot 0 the top cell of column 1 starts at 3.5 * 2 = 7 and ends at 9.
    if (RoundToInt(coords.x) % 2 == 1) coords.y += 0.5f;
    return {coords.x * width + width * pivot.x, coords.y * height + height * pivot.y};
}

}  // namespace quorvel
