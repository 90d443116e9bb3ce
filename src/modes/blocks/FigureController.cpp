#include "modes/blocks/FigureController.h"

#include "board/Brick.h"
#include "engine/ViewObject.h"

namespace quorvel {

void FigureController::Rotate(float rotation) {
    Object().Rect().localRotation = Rotation::FromEulerZ(rotation);
    const Rotation upright = Rotation::FromEulerZ(-rotation);
    for (const Ref<Brick>& brick : bricks)
        if (brick) brick->Object().Rect().localRotation = upright;
}

void FigureController::ResetPosition() {
    targetPosition = cachedPosition;
    currentOffset = {};
    LayoutRect& rect = Object().Rect();
    rect.anchoredPosition = cachedPosition;
    rect.localScale = cachedScale;
}

Point2 FigureController::ScreenPointToAnchoredPosition(Point2 screenPoint) const {
    return LevelWithLowestBrick(screenPoint, bricks);
}

void FigureController::OnPointerDown(const PointerEventData& data) {
    isHeld = true;
    // The one way a figure moves unlike the dice tray: it is lifted by the press itself.
    GlideToFinger(data.position);
}

void FigureController::OnDrag(const PointerEventData& data) {
    FollowFinger(data.position);
}

void FigureController::OnPointerUp(const PointerEventData&) {
    isHeld = false;
    if (!bricks.empty()) PointerUp.Raise(*this);
    GlideHome();
}

}  // namespace quorvel
