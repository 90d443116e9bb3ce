/*
 * Copies the theme's background colour into the engine's clear colour on each repaint.
 */
#include "themes/SetCameraColor.h"

#include "engine/Engine.h"

namespace quorvel {

void SetCameraColor::UpdateColor(const ThemePreset& theme) {
    Engine::Current().clearColor = theme.backgroundColor;
}

}  // namespace quorvel
