/*
 * Sets the engine's clear colour from the theme at each repaint.
 */
#include "themes/SetCameraColor.h"

#include "platform/Engine.h"

namespace quorvel {

void SetCameraColor::UpdateColor(const ThemePreset& theme) {
    Engine::Current().clearColor = theme.backgroundColor;
}

}  // namespace quorvel
