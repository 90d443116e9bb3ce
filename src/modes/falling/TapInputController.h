#pragma once
// The column strips' input source, on the strips' parent: pressing a strip raises Move with its
// column (its position among its siblings, which is its column because the strips are made in
// column order), dragging over another strip raises Move again, and the release raises Down, so
// a tap jumps the brick to a column and drops it there.
//
// Only the strips count: a drag that leaves the board raises nothing until it comes back, since
// the position among its siblings of whatever else lies under the finger is no column.

#include <optional>

#include "engine/PointerEvents.h"
#include "modes/falling/InputController.h"

namespace quorvel {

class TapInputController : public InputController,
                           public PointerDownHandler,
                           public DragHandler,
                           public PointerUpHandler {
public:
    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

private:
    // The column of the strip under the pointer; none off the strips.
    std::optional<int> ColumnUnder(const PointerEventData& data) const;
};

}  // namespace quorvel
