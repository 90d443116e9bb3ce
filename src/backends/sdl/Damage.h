#pragma once
// Where a frame that keeps the last picture must be drawn again: the screen rectangles that the
// commands which changed since the last frame reach, those of what they were and of what they
// are, gathered into a few rectangles. Screen space is SDL's: pixels from the top-left, y down.

#include <SDL.h>

#include <vector>

#include "engine/DrawList.h"

namespace quorvel {

// The pixels that drawing the command can change, on a target `height` pixels high: its
// corners' box and its clip, a pixel wider all round for anti-aliased rims and the rounding
// of positions to whole pixels, and for a text the height its line may take beyond its
// rectangle. Empty when it draws nothing.
SDL_Rect Reach(const DrawCommand& command, int height);

// Gathers the rectangles, cut to `bounds`, into at most `most`: two whose union costs no more
// to draw than both (their overlap drawn twice, and each rectangle's cost of its own) become
// their union, and while there are too many the two whose joining adds the least area join.
// What is left may overlap. When it covers most of `bounds` it is `bounds` alone.
std::vector<SDL_Rect> GatherDamage(std::vector<SDL_Rect> rects, const SDL_Rect& bounds,
                                   size_t most = 12);

}  // namespace quorvel
