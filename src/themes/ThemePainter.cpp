/*
 * Paints the component from the theme in force: at enable only if a registry already exists, at
 * start in any case, creating the registry and subscribing to later changes.
 */
#include "themes/ThemePainter.h"

#include "themes/ThemeController.h"

namespace quorvel {

void ThemePainter::OnEnable() {
    ThemeController* registry = ThemeController::Existing();
    if (!registry) return;
    if (auto theme = registry->CurrentTheme()) UpdateColor(*theme);
}

void ThemePainter::Start() {
    ThemeController& registry = ThemeController::Instance();
    if (auto theme = registry.CurrentTheme()) UpdateColor(*theme);
    themeChanged =
        registry.ThemeChanged.Subscribe([this](const ThemePreset& t) { UpdateColor(t); });
}

}  // namespace quorvel
