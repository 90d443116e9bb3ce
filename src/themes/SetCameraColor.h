#pragma once
// Clears the screen in the theme's background colour, so no other colour shows at the edges
// of a window whose shape differs from the layout's.

#include "themes/ThemePainter.h"

namespace quorvel {

class SetCameraColor : public ThemePainter {
public:
    void UpdateColor(const ThemePreset& theme) override;
};

}  // namespace quorvel
