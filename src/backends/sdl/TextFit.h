#pragma once
// The size a line of text is set in on the screen: its font size scaled as its rectangle is
// drawn, and smaller when the line would run past the rectangle's width, so a long one (a big
// score, a count of coins) always fits. The renderer sets text by it; checks of what the
// player can read measure by it.

#include <array>

#include "engine/DrawList.h"

namespace quorvel {

// In pixels, before fitting; 0 when the text is drawn nowhere (empty, or a rectangle of no
// size). `screen` are the command's corners as drawn (either way up).
int TextPixelSize(const DrawCommand& command, const std::array<Point2, 4>& screen);

// The size for a line that is `width` pixels wide when set in `pixelSize`, so that it fits
// `rectWidth`.
int FittedPixelSize(int pixelSize, int width, float rectWidth);

}  // namespace quorvel
