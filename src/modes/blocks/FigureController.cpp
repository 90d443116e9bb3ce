#include "modes/blocks/FigureController.h"

#include "board/Brick.h"
#include "engine/ViewObject.h"

namespace quorvel {

void FigureController::Rotate(float rotation) {
    Object().Rect().localRotation = Rotation::FromEulerZ(rotation);
    // Bricks inherit the slot's turn, so 90 on the slot and -90 on a brick cancel out.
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
    return LevelWithLowestBrick(screenPoint);
}

void FigureController::Update() {
    DragPiece::Update();
    UpdateLook();
}

void FigureController::UpdateLook() {
    const float alpha = ShownAsGhost() ? 0.0f : 1.0f;
    if (Object().groupAlpha != alpha) Object().groupAlpha = alpha;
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
    // Seen going back from where it was let go.
    UpdateLook();
    if (!bricks.empty()) PointerUp.Raise(*this);
    GlideHome();
}

}  // namespace quorvel
