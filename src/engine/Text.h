#pragma once
// A line of text, centred vertically in its rectangle; a line too long for its rectangle is
// drawn smaller until it fits. Texts do not take pointer input unless asked, so a label never
// swallows a tap meant for what lies under it.

#include <string>

#include "engine/Graphic.h"

namespace quorvel {

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 48.0f;  // layout units
    TextAlign align = TextAlign::Center;

    void AppendDraw(const std::array<Point2, 4>& corners, Point2 size, float alpha,
                    std::vector<DrawCommand>& out) const override;
};

}  // namespace quorvel
