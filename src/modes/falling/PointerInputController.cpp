/*
 * Turns pointer positions on the swipe area into commands; the press resets the state that the
 * drag and the click share.
 */
#include "modes/falling/PointerInputController.h"

#include "engine/Engine.h"

namespace quorvel {

float PointerInputController::ScreenPixels(float referencePixels) {
    return referencePixels * Engine::Current().CanvasScale();
}

void PointerInputController::OnPointerDown(const PointerEventData& data) {
    isMoved = false;
    lastMoveCallback = data.position;
}

void PointerInputController::OnDrag(const PointerEventData& data) {
    const float move = ScreenPixels(moveThreshold);
    const float dx = data.position.x - lastMoveCallback.x;
    // Sideways is tested first, so a diagonal drag past both thresholds raises no Down.
    if (dx >= move) {
        OnRight();
    } else if (dx <= -move) {
        OnLeft();
    } else if (data.position.y - lastMoveCallback.y <= -move) {
        OnDown();
    } else {
        return;
    }
    // The mark jumps to the pointer instead of advancing by one threshold: at a threshold of 80, a
    // single event 200 pixels to the right raises one Right and the other 120 are dropped.
    lastMoveCallback = data.position;
    isMoved = true;
}

void PointerInputController::OnPointerClick(const PointerEventData& data) {
    if (isMoved) return;
    const float swipe = ScreenPixels(swipeThreshold);
    const float d = data.position.x - data.pressPosition.x;
    if (d > swipe) {
        OnRight();
    } else if (d < -swipe) {
        OnLeft();
    } else {
        OnDown();
    }
}

}  // namespace quorvel
