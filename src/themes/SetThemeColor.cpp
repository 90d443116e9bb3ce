/*
 * Resolves a colour type to one entry of the theme and writes it to the Graphic found on Awake.
 * Single colours are pointed at directly, while Label, Sprite and Button go through Pick with the
 * index. The pointer refers into the theme, so the colour is copied out before UpdateColor
 * returns.
 */
#include "themes/SetThemeColor.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/ViewObject.h"

namespace quorvel {

namespace {
const ColorRgba& Pick(const std::vector<ColorRgba>& colors, int index, const ThemePreset& theme,
                      const char* field) {
    // Must come before the clamp: an empty list would make the upper bound -1, below the lower
    // one.
    if (colors.empty()) {
        throw std::runtime_error("theme '" + theme.name + "', field '" + field +
                                 "' holds no colour");
    }
    // With three colours, index 7 gives entry 2 and index -1 gives entry 0.
    return colors[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(colors.size()) - 1))];
}
}  // namespace

void SetThemeColor::Awake() {
    graphic = GetComponent<Graphic>();
}

void SetThemeColor::UpdateColor(const ThemePreset& theme) {
    const ColorRgba* source = nullptr;
    switch (colorType) {
        case ColorType::Text:
            source = &theme.text;
            break;
        case ColorType::Background:
            source = &theme.backgroundColor;
            break;
        case ColorType::Field:
            source = &theme.fieldColor;
            break;
        case ColorType::Empty:
            source = &theme.emptyColor;
            break;
        case ColorType::Label:
            source = &Pick(theme.labelColors, index, theme, "labelColors");
            break;
        case ColorType::Sprite:
            source = &Pick(theme.spriteColors, index, theme, "spriteColors");
            break;
        case ColorType::Button:
            source = &Pick(theme.buttonColors, index, theme, "buttonColors");
            break;
    }
    // Null only when colorType holds a number no case names. Tested before the graphic, so it is
    // reported even where there is nothing to paint.
    if (source == nullptr) {
        throw std::out_of_range("SetThemeColor on '" + Object().Name() + "': colorType " +
                                std::to_string(static_cast<int>(colorType)) +
                                " is outside ColorType");
    }
    if (!graphic) return;
    float alpha = setAlpha ? source->a : graphic->color.a;
    graphic->color = {source->r, source->g, source->b, alpha};
}

}  // namespace quorvel
