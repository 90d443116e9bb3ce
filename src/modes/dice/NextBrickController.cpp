/*
 * Tells a tap on the tray piece from a drag: a press sets isRotating and the start of a drag
 * clears it, so the release either turns the piece or reports a drop through PointerUp. A turn
 * keeps its target angles in cachedRotation and bricksCachedRotation, which lets a drag released
 * mid-turn jump straight to them. An empty piece raises no event on release and only glides home.
 */
#include "modes/dice/NextBrickController.h"

#include "board/MoveHelper.h"
#include "engine/ViewObject.h"
#include "modes/dice/MergedBrick.h"

namespace quorvel {

void NextBrickController::Awake() {
    DragPiece::Awake();
    cachedRotation = Object().Rect().localRotation;
    bricksCachedRotation = Rotation::Identity();
}

void NextBrickController::OnPointerDown(const PointerEventData&) {
    isRotating = true;
}

void NextBrickController::OnBeginDrag(const PointerEventData& data) {
    isRotating = false;
    isDragging = true;
    GlideToFinger(data.position);
}

void NextBrickController::OnDrag(const PointerEventData& data) {
    FollowFinger(data.position);
}

Point2 NextBrickController::ScreenPointToAnchoredPosition(Point2 screenPoint) const {
    return LevelWithLowestBrick(screenPoint);
}

void NextBrickController::OnPointerUp(const PointerEventData&) {
    isDragging = false;
    if (!bricks.empty()) {
        if (isRotating) {
            Turn();
            return;
        }
        // A drag released before its turn has ended: the turn is finished first, so the game
        // judges the pair side by side or one above the other, never diagonally.
        if (isAnimating) FinishTurn();
        // Raised before GlideHome, while the piece is still where it was let go.
        PointerUp.Raise(*this);
    }
    GlideHome();
    isRotating = false;
}

void NextBrickController::Turn() {
    // The next target is worked out from the current angle, so a tap during a turn is dropped:
    // starting at -30 it would aim for -120 and leave the pair askew.
    if (isAnimating) return;
    DoRotate();
    PointerClick.Raise(*this);
}

void NextBrickController::DoRotate() {
    isAnimating = true;
    Point3 euler = Object().Rect().localRotation.EulerAngles();
    // The tray and its dice turn by opposite quarters, the tray from 0 to -90 and the dice from 0
    // to 90, which keeps the faces upright. The first die's angle serves for all, so the dice must
    // share one rotation.
    cachedRotation = Rotation::FromEuler({euler.x, euler.y, euler.z - 90.0f});
    if (!bricks.empty() && bricks.front()) {
        Point3 brickEuler = bricks.front()->Object().Rect().localRotation.EulerAngles();
        bricksCachedRotation =
            Rotation::FromEuler({brickEuler.x, brickEuler.y, brickEuler.z + 90.0f});
    }
    for (const Ref<Brick>& brick : bricks) {
        if (auto* die = dynamic_cast<MergedBrick*>(brick.Get()))
            die->DoRotate(bricksCachedRotation, {});
    }
    Object().StartRoutine(MoveHelper::DoRotation(Object(), cachedRotation, [this] {
        isAnimating = false;
        isRotating = false;
    }));
}

void NextBrickController::FinishTurn() {
    Object().Rect().localRotation = cachedRotation;
    for (const Ref<Brick>& brick : bricks) {
        if (!brick) continue;
        brick->Object().StopAllRoutines();
        brick->Object().Rect().localRotation = bricksCachedRotation;
    }
    isAnimating = false;
}

void NextBrickController::ResetPosition() {
    cachedRotation = Rotation::Identity();
    LayoutRect& rect = Object().Rect();
    rect.anchoredPosition = cachedPosition;
    rect.localScale = cachedScale;
    rect.localRotation = Rotation::Identity();
}

void NextBrickController::ResetBricksRotation() {
    for (const Ref<Brick>& brick : bricks) {
        if (!brick) continue;
        // A die's own quarter turn may still be running; left alone it would turn the die on
        // the board away from upright again.
        brick->Object().StopAllRoutines();
        brick->Object().Rect().localRotation = Rotation::Identity();
    }
}

}  // namespace quorvel
