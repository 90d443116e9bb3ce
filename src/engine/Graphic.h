#pragma once
// Something drawn in the object's rectangle: the base of Image and Text. Its colour is the
// one themes and code set; `tint` is a separate multiplier owned by controls (press tint).

#include <vector>

#include "engine/Component.h"
#include "engine/DrawList.h"

namespace quorvel {

class Graphic : public Component {
public:
    ColorRgba color{1.0f, 1.0f, 1.0f, 1.0f};
    ColorRgba tint{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;

    // Appends this graphic's command; corners are the rectangle's world corners.
    virtual void AppendDraw(const std::array<Point2, 4>& corners, Point2 size, float alpha,
                            std::vector<DrawCommand>& out) const = 0;

protected:
    ColorRgba DrawColor(float alpha) const {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
    }
};

}  // namespace quorvel
