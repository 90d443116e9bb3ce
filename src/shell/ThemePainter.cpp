/*
 * Paints the theme already in force at start, then repaints through the derived class's
 * UpdateColor on each ThemeChanged.
 */
#include "shell/ThemePainter.h"

#include "shell/ThemeController.h"

namespace quorvel {

void ThemePainter::Start() {
    ThemeController& registry = ThemeController::Instance();
    if (auto theme = registry.CurrentTheme()) UpdateColor(*theme);
    themeChanged =
        registry.ThemeChanged.Subscribe([this](const ThemePreset& t) { UpdateColor(t); });
}

}  // namespace quorvel
