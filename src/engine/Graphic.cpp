/*
 * Turns an Image or a Text into draw commands at the end of the caller's list, so call order
 * becomes list order. Both copy their fields into a command and fold the inherited alpha into its
 * colour; only a tiled sprite yields more than one command.
 */
#include "engine/Image.h"
#include "engine/Text.h"

namespace quorvel {

namespace {
// The world point at fraction (u, v) of the rectangle, (0, 0) its lower-left corner.
Point2 Inside(const std::array<Point2, 4>& c, float u, float v) {
    // Corners run lower-left, upper-left, upper-right, lower-right, so c[3] - c[0] is the width
    // edge and c[1] - c[0] the height edge. Working along the edges keeps tiles right on a rotated
    // rectangle.
    return c[0] + (c[3] - c[0]) * u + (c[1] - c[0]) * v;
}
}  // namespace

void Image::AppendDraw(const std::array<Point2, 4>& corners, Point2 size, float alpha,
                       std::vector<DrawCommand>& out) const {
    DrawCommand cmd;
    cmd.kind = sprite.empty() ? DrawCommand::Kind::Shape : DrawCommand::Kind::Sprite;
    cmd.corners = corners;
    cmd.size = size;
    cmd.color = DrawColor(alpha);
    cmd.shape = shape;
    cmd.cornerRadius = cornerRadius;
    cmd.thickness = thickness;
    cmd.sprite = sprite;
    // Positive sizes are required because the steps below divide by `size`, and a zero step would
    // never end the loops.
    bool tiled =
        !sprite.empty() && tileSize.x > 0.0f && tileSize.y > 0.0f && size.x > 0.0f && size.y > 0.0f;
    if (!tiled) {
        out.push_back(std::move(cmd));
        return;
    }
    // A few copies of one small picture cost far less to rasterise than one large one.
    float du = tileSize.x / size.x, dv = tileSize.y / size.y;
    cmd.size = tileSize;
    // v falls from the top edge and u grows from the left. A 100 by 50 rectangle with 40 by 20
    // tiles steps by 0.4 both ways: v is 1, 0.6, 0.2 and u is 0, 0.4, 0.8, giving nine commands.
    for (float v = 1.0f; v > 0.0f; v -= dv) {
        for (float u = 0.0f; u < 1.0f; u += du) {
            cmd.corners = {Inside(corners, u, v - dv), Inside(corners, u, v),
                           Inside(corners, u + du, v), Inside(corners, u + du, v - dv)};
            out.push_back(cmd);
        }
    }
}

void Text::AppendDraw(const std::array<Point2, 4>& corners, Point2 size, float alpha,
                      std::vector<DrawCommand>& out) const {
    if (text.empty()) return;
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Text;
    cmd.corners = corners;
    cmd.size = size;
    cmd.color = DrawColor(alpha);
    cmd.text = text;
    cmd.fontSize = fontSize;
    cmd.align = align;
    out.push_back(std::move(cmd));
}

}  // namespace quorvel
