#pragma once
// Where a window coordinate lands in the engine's world. SDL reports the pointer in window
// units from the top-left; the engine works in drawable pixels from the bottom-left, y up. On a
// high-DPI display the drawable has more pixels than the window has units.

#include "engine/Math.h"

namespace quorvel {

struct ScreenMapping {
    Point2 windowSize{1.0f, 1.0f};    // window units
    Point2 drawableSize{1.0f, 1.0f};  // pixels

    // A pointer position in window units from the top-left.
    Point2 WindowToWorld(Point2 window) const;
    // A position in drawable pixels from the top-left, as read off a screenshot.
    Point2 PixelToWorld(Point2 pixel) const { return {pixel.x, drawableSize.y - pixel.y}; }
};

}  // namespace quorvel
