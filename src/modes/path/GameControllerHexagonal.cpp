/*
 * Answers the base mode's questions about neighbours and positions through HexagonalGeometry, so
 * inherited path searches, groups and spawning follow the hexagonal layout.
 */
#include "modes/path/GameControllerHexagonal.h"

#include "board/HexagonalGeometry.h"

namespace quorvel {

std::vector<GridCoord> GameControllerHexagonal::GetAdjacentCoords(GridCoord coords) const {
    return HexagonalGeometry::GetAdjacentCoords(coords, bricksCount);
}

Point2 GameControllerHexagonal::GetBrickPosition(Point2 coords) const {
    return HexagonalGeometry::GetBrickPosition(coords, FieldSize(), bricksCount, BrickPivot());
}

}  // namespace quorvel
