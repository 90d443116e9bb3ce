#include "board/BaseGameController.h"

#include "board/SquareGeometry.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "progress/UserProgress.h"

namespace quorvel {

std::vector<GridCoord> BaseGameController::GetAdjacentCoords(GridCoord coords) const {
    return SquareGeometry::GetAdjacentCoords(coords, bricksCount);
}

std::vector<GridCoord> BaseGameController::GetAdjacentAreaCoords(GridCoord coords) const {
    std::vector<GridCoord> result = GetAdjacentCoords(coords);
    const GridCoord diagonals[] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    for (GridCoord d : diagonals) {
        GridCoord c = coords + d;
        if (c.x >= 0 && c.y >= 0 && c.x < bricksCount.x && c.y < bricksCount.y) result.push_back(c);
    }
    return result;
}

Point2 BaseGameController::GetBrickPosition(Point2 coords) const {
    return SquareGeometry::GetBrickPosition(coords, FieldSize(), bricksCount, BrickPivot());
}

Point2 BaseGameController::GetBrickSize() const {
    return SquareGeometry::GetBrickSize(FieldSize(), bricksCount);
}

bool BaseGameController::TryAwardCoin(Point2 worldPosition) {
    // A draw of exactly 1 must still win when the chance is 1.
    if (!(Random::Value() < coinProbability || coinProbability >= 1.0f)) return false;
    UserProgress& progress = UserProgress::Current();
    progress.SetCoins(progress.Coins() + 1);
    if (const ViewTemplate* effect = Resources::LoadTemplate("CoinVFX")) {
        ViewObject* parent = fieldTransform ? fieldTransform->Parent() : nullptr;
        ViewObject& vfx = Instantiate(*effect, parent);
        vfx.SetPosition(worldPosition);
        ViewObject::Destroy(vfx, CoinEffectSeconds);
    }
    return true;
}

Point2 BaseGameController::FieldSize() const {
    return fieldTransform ? fieldTransform->RectSize() : Point2{};
}

Point2 BaseGameController::BrickPivot() const {
    return brickTemplate ? brickTemplate->rect.pivot : LayoutRect{}.pivot;
}

}  // namespace quorvel
