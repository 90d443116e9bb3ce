#pragma once
// One colour theme of a mode: how bricks show their number, the colour lists the bricks pick
// from by colour index, and the colours of the board, texts, buttons and background. Its name
// is its id: the mode's saved state stores it and a purchase records it; its title is what the
// player reads.

#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "themes/Price.h"

namespace quorvel {

enum class LabelType { Text = 0, Sprite = 1 };

// Number pictures by colour index; sprite names as Image::sprite takes them.
struct SpritesCollection {
    std::vector<std::string> sprites;
};

struct Label {
    LabelType labelType = LabelType::Text;
    // May be absent even for a sprite label: bricks then keep the picture they had.
    std::optional<SpritesCollection> collection;
};

struct ThemePreset {
    std::string name;
    // What its tile calls it; the name when the record gives none.
    std::string title;
    Price price;
    Label label;
    std::vector<ColorRgba> labelColors;
    std::vector<ColorRgba> spriteColors;
    std::vector<ColorRgba> buttonColors;
    ColorRgba emptyColor;
    ColorRgba fieldColor;
    ColorRgba text;
    ColorRgba backgroundColor;
    std::string backgroundSprite;
};

}  // namespace quorvel
