#pragma once
// The theme panel's views: a sheet that slides up from the bottom of the column (beside the
// board in a wide window; in a portrait one the layout lifts the board clear of it), with one
// tile per theme (four to a row, room for eight), the unlock control for a locked theme and
// "Play" for one that may be kept. The board, the bar and the background stay in sight, so a
// tile tapped shows its theme on them at once.

#include "engine/Button.h"
#include "engine/Ref.h"
#include "engine/ViewObject.h"
#include "shell/ThemePanel.h"

namespace quorvel {

// Layout units from the window's bottom.
inline constexpr float ThemeSheetHeight = 776.0f;

// Builds the panel into `layer`, opened and closed by `toggle` (the bar's themes control);
// `covered` (the overlays over the board) is not drawn while the panel is open. The sheet stands
// in the panel's "ThemeColumn", which the layout places as it places the HUD's column.
Ref<ThemePanel> BuildThemePanel(ViewObject& layer, const Ref<Toggle>& toggle,
                                const Ref<ViewObject>& covered);

}  // namespace quorvel
