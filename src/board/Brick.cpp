/*
 * Passes a tap on to the brick's listeners, if any.
 */
#include "board/Brick.h"

namespace quorvel {

void Brick::OnPointerClick(const PointerEventData&) {
    if (PointerClick.HasListeners()) PointerClick.Raise(*this);
}

}  // namespace quorvel
