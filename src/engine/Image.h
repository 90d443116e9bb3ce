#pragma once
// A rectangle, rounded rectangle, circle or one of the rings (DrawList.h) drawn as geometry, or
// an SVG sprite, tinted by its colour.

#include <string>

#include "engine/Graphic.h"

namespace quorvel {

class Image : public Graphic {
public:
    // Name of an SVG under assets/sprites/ without extension; empty draws the shape.
    std::string sprite;
    ShapeKind shape = ShapeKind::Rectangle;
    float cornerRadius = 0.0f;  // layout units, either rounded rectangle
    float thickness = 0.0f;     // layout units, any ring
    // Repeats the sprite in tiles of this size (layout units) from the upper-left corner
    // instead of stretching it; tiles may run past the right and lower edges, so this is for
    // pictures that fill the screen. Zero stretches.
    Point2 tileSize{};

    void AppendDraw(const std::array<Point2, 4>& corners, Point2 size, float alpha,
                    std::vector<DrawCommand>& out) const override;
};

}  // namespace quorvel
