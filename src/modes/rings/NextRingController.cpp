/*
 * Carries the offered piece through press, drag and release: the pointer handlers raise the events
 * and leave the movement to DragPiece. Init has to run before SetState or States, which both go
 * through the ring cell it makes.
 */
#include "modes/rings/NextRingController.h"

#include "engine/ViewObject.h"

namespace quorvel {

void NextRingController::Awake() {
    DragPiece::Awake();
    // The raise is already in where the finger puts the piece, so the lift glides onto that
    // point rather than verticalOffset above it.
    offset = {};
}

void NextRingController::Init(const ViewTemplate& ringTemplate) {
    ViewObject& view = Instantiate(ringTemplate, &Object());
    LayoutRect& rect = view.Rect();
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.anchoredPosition = {};
    ringsController = view.GetComponent<RingsController>();
}

void NextRingController::SetState(int index, int value) {
    // A position that already holds a ring keeps it: this Merge ignores the new value.
    ringsController->Merge(index, value);
}

void NextRingController::Clear() {
    ViewObject::Destroy(Object());
}

Point2 NextRingController::ScreenPointToAnchoredPosition(Point2 screenPoint) const {
    const Point2 p = ScreenPointToLocalPointInRectangle(*Object().Parent(), screenPoint);
    return {p.x, p.y + verticalOffset};
}

void NextRingController::OnPointerDown(const PointerEventData& data) {
    isHeld = true;
    PointerDown.Raise(*this);
    GlideToFinger(data.position);
}

void NextRingController::OnDrag(const PointerEventData& data) {
    FollowFinger(data.position);
}

void NextRingController::OnPointerUp(const PointerEventData&) {
    // Cleared before the event, so a PointerUp listener already sees the piece as let go.
    isHeld = false;
    PointerUp.Raise(*this);
    GlideHome();
}

}  // namespace quorvel
