/*
 * Finds its Image on Awake, then gives it the theme's sprite and tint; without an Image, painting
 * does nothing.
 */
#include "themes/SetThemeBackground.h"

#include "engine/ViewObject.h"

namespace quorvel {

void SetThemeBackground::Awake() {
    image = GetComponent<Image>();
}

void SetThemeBackground::UpdateColor(const ThemePreset& theme) {
    if (!image) return;
    image->sprite = theme.backgroundSprite;
    image->color = theme.backgroundColor;
}

}  // namespace quorvel
