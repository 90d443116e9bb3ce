#pragma once
// One slot of the block tray: it holds the bricks of one dealt figure at the tray's scale.
// Pressed, the figure lifts to full size above the finger, the cells it would take starting
// verticalOffset above the finger so that the finger never hides them and the figure riding just
// above those cells (DragPiece), and follows the finger; released, it hands itself to the game
// (which places its bricks or refuses them) and glides back to its slot and shrinks. Unlike the
// dice tray, the lift starts with the press: a figure is never turned by the player, so a press is
// always the start of a drag. Held by the keys, it lies right on the cells it would take and would
// hide them: once there it is not drawn, and the board's ghost of it shows where it is.

#include <vector>

#include "board/DragPiece.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/PointerEvents.h"
#include "engine/Ref.h"

namespace quorvel {

class Brick;

class FigureController : public DragPiece,
                         public PointerDownHandler,
                         public PointerUpHandler,
                         public DragHandler {
public:
    // A release while the slot holds bricks, wherever the figure is.
    Event<FigureController&> PointerUp;

    // Turns the slot to `rotation` degrees counter-clockwise about its centre (set, not added)
    // and each brick by the opposite, so that the shape turns while brick faces stay upright.
    void Rotate(float rotation);
    // Back at the slot's resting place and tray scale at once.
    void ResetPosition();
    // The pointer in the layout space of the slot's parent, moved so that the lowest brick's
    // landing place (as the slot is turned) comes level with it.
    Point2 ScreenPointToAnchoredPosition(Point2 screenPoint) const override;
    // Between a press and its release.
    bool IsHeld() const { return isHeld; }
    // Held by the keys and come to rest over the board (no longer gliding up from the tray):
    // only the board's ghost of it is drawn.
    bool ShownAsGhost() const { return isHeld && HeldByKeys() && !IsMoving(); }

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

protected:
    void Update() override;

private:
    // Drawn, or left to its ghost.
    void UpdateLook();

    bool isHeld = false;
};

}  // namespace quorvel
