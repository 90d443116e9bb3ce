#pragma once
// Base of the components that paint their view object from the theme in force: they paint at
// their first frame and again on every theme change, until they are destroyed.

#include "engine/Component.h"
#include "engine/Event.h"
#include "themes/ThemePreset.h"

namespace quorvel {

class ThemePainter : public Component {
public:
    virtual void UpdateColor(const ThemePreset& theme) = 0;

protected:
    // A painter made in the middle of a frame (an empty cell, an effect) would be drawn once in
    // its unpainted colours before its first frame: it paints at once when a theme is in force.
    void OnEnable() override;
    void Start() override;

private:
    Subscription themeChanged;
};

}  // namespace quorvel
