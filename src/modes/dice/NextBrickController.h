#pragma once
// The dice tray piece: holds the one or two dice the player places next. A tap turns it a
// quarter turn, a drag carries it above the finger (and above the cells it would take), and the
// release hands it to the game (which places the dice or refuses) and lets it glide back to its
// resting place and size. The lift starts with the drag, not the press: a press may still become a
// tap that turns.

#include <vector>

#include "board/DragPiece.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/PointerEvents.h"
#include "engine/Ref.h"

namespace quorvel {

class Brick;

class NextBrickController : public DragPiece,
                            public PointerDownHandler,
                            public PointerUpHandler,
                            public DragHandler {
public:
    // A tap that turns the piece.
    Event<NextBrickController&> PointerClick;
    // A drag ended with dice in the tray.
    Event<NextBrickController&> PointerUp;

    void ResetPosition();
    void ResetBricksRotation();
    // The pointer in the layout space of the piece's parent, moved so that the lowest die's
    // landing place comes level with the pointer.
    Point2 ScreenPointToAnchoredPosition(Point2 screenPoint) const override;
    void DoRotate();
    // The tap's turn: a quarter turn and PointerClick, unless a turn is still running.
    void Turn();

    bool IsAnimating() const { return isAnimating; }
    // A turn still runs too.
    bool IsMoving() const override { return DragPiece::IsMoving() || isAnimating; }
    // Carried by a drag now (from its start until the release).
    bool IsDragging() const { return isDragging; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

protected:
    void Awake() override;

private:
    void FinishTurn();

    Rotation cachedRotation;
    Rotation bricksCachedRotation;
    bool isAnimating = false;
    bool isRotating = false;
    bool isDragging = false;
};

}  // namespace quorvel
