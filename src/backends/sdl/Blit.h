#pragma once
// Copies a texture's pixels onto the window's surface for the software renderer, and fills
// rectangles there, four pixels at a step: SDL blends pixel by pixel at over a nanosecond each,
// which made blending what a software frame spent most of its time on. Both pictures are 32 bits a
// pixel with the same red, green and blue bytes (a texture is made in the output's layout with
// alpha); the target's fourth byte is not looked at.

#include <SDL.h>

namespace quorvel {

// Copies `from` of the source to (x, y) of the target, within `clip`: blended by the source's
// alpha times `alpha` (source over target), or moved as it is when `opaque` and `alpha` is 255
// (every pixel of `from` must then be opaque).
void BlitPixels(const SDL_Surface& source, const SDL_Rect& from, SDL_Surface& target, int x, int y,
                const SDL_Rect& clip, Uint8 alpha, bool opaque);
// Fills the rectangle, within `clip`, with the colour: blended by its alpha, or set when opaque.
void FillPixels(SDL_Surface& target, const SDL_Rect& rect, const SDL_Rect& clip, SDL_Color color);

}  // namespace quorvel
