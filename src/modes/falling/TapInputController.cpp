/*
 * Translates pointer events over the strips into column choices, then a down command on release.
 */
#include "modes/falling/TapInputController.h"

#include "engine/ViewObject.h"

namespace quorvel {

std::optional<int> TapInputController::ColumnUnder(const PointerEventData& data) const {
    const ViewObject* hit = data.hitObject.Get();
    // Only direct children of this object count; a hit on something nested inside a strip gives no
    // column.
    if (!hit || hit->Parent() != &Object()) return std::nullopt;
    return static_cast<int>(hit->SiblingIndex());
}

void TapInputController::OnPointerDown(const PointerEventData& data) {
    if (std::optional<int> column = ColumnUnder(data)) OnMove(*column);
}

void TapInputController::OnDrag(const PointerEventData& data) {
    if (std::optional<int> column = ColumnUnder(data)) OnMove(*column);
}

// The hit object is ignored, so a release off the strips raises Down too.
void TapInputController::OnPointerUp(const PointerEventData&) {
    OnDown();
}

}  // namespace quorvel
