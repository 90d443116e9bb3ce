/*
 * Works out the pixel size for a line of text, first from the scale its rectangle is drawn at,
 * then shrunk in proportion when the measured line is too wide.
 */
#include "backends/sdl/TextFit.h"

#include <algorithm>
#include <cmath>

namespace quorvel {

int TextPixelSize(const DrawCommand& command, const std::array<Point2, 4>& screen) {
    if (command.text.empty() || command.size.y <= 0.0f) return 0;
    const float rectHeight = (screen[1] - screen[0]).Length();
    if (rectHeight <= 0.0f || (screen[3] - screen[0]).Length() <= 0.0f) return 0;
    const int pixelSize =
        static_cast<int>(std::lround(command.fontSize * rectHeight / command.size.y));
    return pixelSize > 1024 ? 0 : std::max(pixelSize, 0);
}

int FittedPixelSize(int pixelSize, int width, float rectWidth) {
    if (static_cast<float>(width) <= rectWidth) return pixelSize;
    // Size 40 measured 300 wide for a rectangle of 200 gives 26: the cast rounds down, towards
    // fitting.
    return std::max(
        1, static_cast<int>(static_cast<float>(pixelSize) * rectWidth / static_cast<float>(width)));
}

}  // namespace quorvel
