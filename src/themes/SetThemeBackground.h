#pragma once
// Paints the screen background: the theme's picture in the theme's background colour.

#include "engine/Image.h"
#include "engine/Ref.h"
#include "themes/ThemePainter.h"

namespace quorvel {

class SetThemeBackground : public ThemePainter {
public:
    Ref<Image> image;

    void UpdateColor(const ThemePreset& theme) override;

protected:
    void Awake() override;
};

}  // namespace quorvel
