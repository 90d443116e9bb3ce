#pragma once
// Paints the image or text of its view object with one colour of the theme in force.

#include "engine/Graphic.h"
#include "engine/Ref.h"
#include "themes/ThemePainter.h"

namespace quorvel {

enum class ColorType {
    Text = 0,
    Background = 1,
    Field = 2,
    Label = 3,
    Sprite = 4,
    Empty = 5,
    Button = 6
};

class SetThemeColor : public ThemePainter {
public:
    ColorType colorType = ColorType::Text;
    // Into the list of Label, Sprite and Button; clamped, so a short list repeats its last colour.
    int index = 0;
    // Off: the graphic keeps its own transparency (a half-transparent text stays so).
    bool setAlpha = true;

    // Throws std::out_of_range for a colorType outside ColorType.
    void UpdateColor(const ThemePreset& theme) override;

protected:
    void Awake() override;

private:
    Ref<Graphic> graphic;
};

}  // namespace quorvel
