/*
 * Walks a draw list in order and passes what is not fully transparent to the browser's canvas
 * calls. Paint first holds the frame back while a sprite it needs is still being decoded; then it
 * clears, and for each command updates the clip if it differs and calls the function for its kind.
 * World y points up and canvas y down, so Frame and SetClip both turn y over by the canvas height.
 * Sprites and text are measured in drawn pixels before the call, while shapes keep their own units
 * and leave scaling to the transform.
 */
#include "backends/web/CanvasPainter.h"

#include <cmath>
#include <optional>
#include <vector>

#include "backends/web/BrowserCalls.h"
#include "engine/SpriteFiles.h"

namespace quorvel {

namespace {

// Tests that the left edge is vertical and the top one level, to a thousandth; a half turn passes
// too, a quarter turn does not.
bool AxisAligned(const std::array<Point2, 4>& q) {
    return std::abs(q[0].x - q[1].x) < 1e-3f && std::abs(q[1].y - q[2].y) < 1e-3f;
}

struct PixelFrame {
    std::array<float, 6> m;
    float width;
    float height;
};

// The command's rectangle in canvas pixels. An upright one starts on a whole pixel, which
// keeps text and sprites sharp.
PixelFrame PixelsOf(const DrawCommand& command, float canvasHeight) {
    const auto& q = command.corners;
    PixelFrame frame;
    frame.width = (q[3] - q[0]).Length();
    frame.height = (q[1] - q[0]).Length();
    // Dividing by the drawn lengths leaves both axes of length 1: the transform turns and moves
    // but does not scale, as width and height already hold pixels.
    frame.m = CanvasPainter::Frame(q, {frame.width, frame.height}, canvasHeight);
    if (AxisAligned(q)) {
        frame.m[4] = std::round(frame.m[4]);
        frame.m[5] = std::round(frame.m[5]);
    }
    return frame;
}

void PaintSprite(const DrawCommand& command, float canvasHeight) {
    PixelFrame frame = PixelsOf(command, canvasHeight);
    int pixelWidth = static_cast<int>(std::lround(frame.width));
    int pixelHeight = static_cast<int>(std::lround(frame.height));
    // A side under half a pixel rounds to 0 and draws nothing.
    if (pixelWidth <= 0 || pixelHeight <= 0 || pixelWidth > 8192 || pixelHeight > 8192) return;
    const auto& m = frame.m;
    const ColorRgba& c = command.color;
    qv_paint_sprite(command.sprite.c_str(), m[0], m[1], m[2], m[3], m[4], m[5], frame.width,
                    frame.height, pixelWidth, pixelHeight, c.r, c.g, c.b, c.a);
}

void PaintText(const DrawCommand& command, float canvasHeight) {
    if (command.text.empty() || command.size.y <= 0.0f) return;
    PixelFrame frame = PixelsOf(command, canvasHeight);
    if (frame.width <= 0.0f || frame.height <= 0.0f) return;
    // Font size 16 in a rectangle 20 high that is drawn 50 pixels high is set at 40.
    float fontPixels = std::round(command.fontSize * frame.height / command.size.y);
    if (fontPixels <= 0.0f || fontPixels > 1024.0f) return;
    const auto& m = frame.m;
    const ColorRgba& c = command.color;
    qv_paint_text(command.text.c_str(), m[0], m[1], m[2], m[3], m[4], m[5], frame.width,
                  frame.height, fontPixels, static_cast<int>(command.align), c.r, c.g, c.b, c.a);
}

void PaintShape(const DrawCommand& command, float canvasHeight) {
    if (command.size.x <= 0.0f || command.size.y <= 0.0f) return;
    // Here the transform carries the scale, so the radius and thickness passed below stay in the
    // command's units and grow with the shape.
    std::array<float, 6> m = CanvasPainter::Frame(command.corners, command.size, canvasHeight);
    const ColorRgba& c = command.color;
    qv_paint_shape(static_cast<int>(command.shape), m[0], m[1], m[2], m[3], m[4], m[5],
                   command.size.x, command.size.y, command.cornerRadius, command.thickness, c.r,
                   c.g, c.b, c.a);
}

// Whole pixels that the box touches, as the desktop clips.
void SetClip(const std::optional<ClipBox>& clip, float canvasHeight) {
    if (!clip) {
        qv_paint_clip(0, 0.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    // With a canvas 100 high, a box from y 10.2 to 50.5 gets top 49 and bottom 90, so 41 rows.
    float left = std::floor(clip->min.x), right = std::ceil(clip->max.x);
    float top = canvasHeight - std::ceil(clip->max.y);
    float bottom = canvasHeight - std::floor(clip->min.y);
    qv_paint_clip(1, left, top, std::max(right - left, 0.0f), std::max(bottom - top, 0.0f));
}

}  // namespace

std::string CanvasPainter::LoadSprites(const std::string& folder) {
    return ReadSpriteFiles(folder, [](const std::string& name, const std::string& svg) {
        qv_sprite_add(name.c_str(), svg.data(), svg.size());
    });
}

std::array<float, 6> CanvasPainter::Frame(const std::array<Point2, 4>& corners, Point2 size,
                                          float canvasHeight) {
    // Local (u, t), t downward from the upper-left corner, lands at
    // corners[1] + u * across - t * up in the world, and the canvas turns y over.
    Point2 across = (corners[3] - corners[0]) / size.x;
    Point2 up = (corners[1] - corners[0]) / size.y;
    // An upright 100 × 40 rectangle drawn unscaled with its lower-left corner at (10, 20) on a
    // canvas 200 high gives 1, 0, 0, 1, 10, 140.
    return {across.x, -across.y, -up.x, up.y, corners[1].x, canvasHeight - corners[1].y};
}

bool CanvasPainter::Paint(const DrawList& list, Point2 pixels) {
    // At start the sprites are decoded one a task: the first frame waits only for its own, and
    // those it asks for at once.
    if (qv_sprites_pending() > 0) {
        bool ready = true;
        // The loop goes on after a sprite that is not ready, because asking is also what makes the
        // browser decode it now.
        for (const DrawCommand& command : list.commands)
            if (command.kind == DrawCommand::Kind::Sprite && command.color.a > 0.0f &&
                !qv_sprite_ready(command.sprite.c_str()))
                ready = false;
        // Returns before qv_paint_begin, so a frame that has to wait clears and paints nothing.
        if (!ready) return false;
    }
    const ColorRgba& clear = list.clearColor;
    qv_paint_begin(static_cast<int>(pixels.x), static_cast<int>(pixels.y), clear.r, clear.g,
                   clear.b);
    // Starts as no clip, so the first call to SetClip comes with the first visible command that
    // has one.
    std::optional<ClipBox> clip;
    for (const DrawCommand& command : list.commands) {
        if (command.color.a <= 0.0f) continue;
        if (command.clip != clip) {
            clip = command.clip;
            SetClip(clip, pixels.y);
        }
        switch (command.kind) {
            case DrawCommand::Kind::Shape:
                PaintShape(command, pixels.y);
                break;
            case DrawCommand::Kind::Sprite:
                PaintSprite(command, pixels.y);
                break;
            case DrawCommand::Kind::Text:
                PaintText(command, pixels.y);
                break;
        }
    }
    return true;
}

}  // namespace quorvel
