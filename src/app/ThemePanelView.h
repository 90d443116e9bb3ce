#pragma once
// The theme panel's views: a sheet that slides up from the bottom of the window over the lower
// part of the board, with one tile per theme (four to a row, room for eight), the unlock
// control for a locked theme and "Play" for one that may be kept. Above the sheet the board,
// the bar and the background stay in sight, so a tile tapped shows its theme on them at once.

#include "engine/Button.h"
#include "engine/Ref.h"
#include "engine/ViewObject.h"
#include "shell/ThemePanel.h"

namespace quorvel {

// Builds the panel into `layer`, opened and closed by `toggle` (the bar's themes control);
// `covered` (the overlays over the board) is not drawn while the panel is open.
Ref<ThemePanel> BuildThemePanel(ViewObject& layer, const Ref<Toggle>& toggle,
                                const Ref<ViewObject>& covered);

}  // namespace quorvel
