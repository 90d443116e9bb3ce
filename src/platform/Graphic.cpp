/*
 * Turns image and text views into draw commands appended to the caller's list, so the order of
 * calls is the order in the list. An image with a sprite name becomes a sprite command and one
 * without becomes a shape, while an empty text adds nothing.
 */
#include "platform/Image.h"
#include "platform/Text.h"

namespace quorvel {

void Image::AppendDraw(const std::array<Point2, 4>& corners, Point2 size, float alpha,
                       std::vector<DrawCommand>& out) const {
    DrawCommand cmd;
    cmd.kind = sprite.empty() ? DrawCommand::Kind::Shape : DrawCommand::Kind::Sprite;
    cmd.corners = corners;
    cmd.size = size;
    cmd.color = DrawColor(alpha);
    // The shape fields are filled in for sprites as well; the kind tells the two apart.
    cmd.shape = shape;
    cmd.cornerRadius = cornerRadius;
    cmd.thickness = thickness;
    cmd.sprite = sprite;
    out.push_back(std::move(cmd));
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
