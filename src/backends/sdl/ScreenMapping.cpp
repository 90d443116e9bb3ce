/*
 * Scales a pointer position to drawable pixels, each axis by its own ratio, before PixelToWorld
 * flips y.
 */
#include "backends/sdl/ScreenMapping.h"

namespace quorvel {

Point2 ScreenMapping::WindowToWorld(Point2 window) const {
    float ratioX = windowSize.x > 0.0f ? drawableSize.x / windowSize.x : 1.0f;
    float ratioY = windowSize.y > 0.0f ? drawableSize.y / windowSize.y : 1.0f;
    return PixelToWorld({window.x * ratioX, window.y * ratioY});
}

}  // namespace quorvel
