#pragma once
// What the engine hands to a back end each frame: the visible tree flattened into draw commands
// in draw order (later commands on top). Every back end consumes exactly this.

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace quorvel {

// A ring is the band along the inside of a circle's edge, a rounded rectangle ring along the
// inside of a rounded rectangle's, a hexagon ring along the inside of the hexagon whose left and
// right corners lie in the middle of the rectangle's sides and whose flat top and bottom run
// along its edges from a quarter to three quarters of its width (a regular hexagon when the
// rectangle is √3/2 as high as it is wide). Each band is `thickness` wide across its edge; one
// that reaches the middle fills the whole shape.
enum class ShapeKind {
    Rectangle,
    RoundedRectangle,
    Circle,
    Ring,
    RoundedRectangleRing,
    HexagonRing
};
enum class TextAlign { Left, Center, Right };

// An upright box in world space (screen pixels, bottom-left origin, y up).
struct ClipBox {
    Point2 min;
    Point2 max;

    bool Contains(Point2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y;
    }
    bool Empty() const { return max.x <= min.x || max.y <= min.y; }
    // The upright box around four corners.
    static ClipBox Around(const std::array<Point2, 4>& corners) {
        ClipBox box{corners[0], corners[0]};
        for (Point2 c : corners) {
            box.min = {std::min(box.min.x, c.x), std::min(box.min.y, c.y)};
            box.max = {std::max(box.max.x, c.x), std::max(box.max.y, c.y)};
        }
        return box;
    }
    static ClipBox Intersect(const ClipBox& a, const ClipBox& b) {
        return {{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
                {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
    }

    friend bool operator==(const ClipBox&, const ClipBox&) = default;
};

struct DrawCommand {
    enum class Kind { Shape, Sprite, Text };
    Kind kind = Kind::Shape;
    // World (screen pixel, bottom-left origin, y up) corners: lower-left, upper-left,
    // upper-right, lower-right.
    std::array<Point2, 4> corners{};
    // The element's own rectangle in layout units; corners / size gives the world scale.
    Point2 size{};
    // Colour with the alpha of every ancestor's group multiplied in.
    ColorRgba color{};
    // Shape: kind and, in layout units, the corner radius (either rounded rectangle) and the
    // thickness (any ring).
    ShapeKind shape = ShapeKind::Rectangle;
    float cornerRadius = 0.0f;
    float thickness = 0.0f;
    // Sprite: name of an SVG under assets/sprites/, without extension.
    std::string sprite;
    // Text: the string, its size in layout units, its horizontal alignment (always centred
    // vertically in the rectangle).
    std::string text;
    float fontSize = 0.0f;
    TextAlign align = TextAlign::Center;
    // Nothing outside this box is drawn (a RectMask above the element); none draws everywhere.
    std::optional<ClipBox> clip;

    friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};

struct DrawList {
    ColorRgba clearColor{0.1f, 0.1f, 0.1f, 1.0f};
    std::vector<DrawCommand> commands;

    friend bool operator==(const DrawList&, const DrawList&) = default;
};

}  // namespace quorvel
