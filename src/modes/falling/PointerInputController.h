#pragma once
// The swipe area's input source. A drag raises Right or Left each time the pointer has gone
// moveThreshold further sideways since the last command (so a long drag moves the brick one
// column per moveThreshold), or Down for as far downwards; a press and release that raised
// nothing is a swipe: farther than swipeThreshold to the right raises Right, to the left Left,
// anything shorter Down.
//
// The thresholds are screen pixels of the reference screen (1080 × 1920, one pixel per layout
// unit) and grow and shrink with the canvas scale: a phone with more pixels across has them
// packed more densely, and a window shows the board at that scale, so a swipe stays the same
// share of a column on every screen.

#include "engine/Math.h"
#include "engine/PointerEvents.h"
#include "modes/falling/InputController.h"

namespace quorvel {

class PointerInputController : public InputController,
                               public PointerDownHandler,
                               public DragHandler,
                               public PointerClickHandler {
public:
    float swipeThreshold = 20.0f;
    float moveThreshold = 80.0f;
    // Where the pointer was at the last command of this drag (or at the press).
    Point2 lastMoveCallback;
    // This press has raised a command while dragging; its release raises nothing more.
    bool isMoved = false;

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

    // A threshold in pixels of the screen as it is now.
    static float ScreenPixels(float referencePixels);
};

}  // namespace quorvel
