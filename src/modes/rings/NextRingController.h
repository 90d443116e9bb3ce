#pragma once
// The ring piece on offer: one or two coloured rings, shown by a ring cell of its own. Pressed,
// it glides up to ride verticalOffset above the finger (every cell that can take it lights up);
// it follows the finger; let go, it is handed to the game, which places it or refuses, and
// glides back to its place. It moves as the other drag pieces do; where it differs from the
// dice tray is that it lifts on the press, not on the drag, and that the finger puts it
// straight above itself (ScreenPointToAnchoredPosition), with no die to bring level.

#include "board/DragPiece.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/PointerEvents.h"
#include "engine/Ref.h"
#include "engine/ViewTemplate.h"
#include "modes/rings/RingsController.h"

namespace quorvel {

class NextRingController : public DragPiece,
                           public PointerDownHandler,
                           public PointerUpHandler,
                           public DragHandler {
public:
    Event<NextRingController&> PointerUp;
    Event<NextRingController&> PointerDown;

    // The piece's own ring cell, made by Init.
    Ref<RingsController> ringsController;

    void Init(const ViewTemplate& ringTemplate);
    void SetState(int index, int value);
    const RingStates& States() const { return ringsController->ringStates; }
    // Destroys the piece.
    void Clear();
    // The pointer in the layout space of the piece's parent, raised by verticalOffset.
    Point2 ScreenPointToAnchoredPosition(Point2 screenPoint) const override;
    // Pressed and not let go yet.
    bool IsHeld() const { return isHeld; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

protected:
    void Awake() override;

private:
    bool isHeld = false;
};

}  // namespace quorvel
