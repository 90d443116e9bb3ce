#pragma once
// A texture cut into the parts worth drawing and how: a software renderer blends every pixel
// of a blended copy, the wholly transparent ones too, while an unblended copy is a plain move
// of memory. A sprite's pips on nothing, the faint marks of a background pattern or the round
// corners of a plate then cost only the pixels that need blending.

#include <SDL.h>

#include <vector>

namespace quorvel {

struct TexturePiece {
    SDL_Rect rect;  // in the texture's pixels
    bool opaque;    // every pixel fully opaque: copied without blending
};

// The pieces of a 32-bit picture with an alpha channel that are not wholly transparent, in
// blocks of a few pixels joined along rows and down columns. Empty when the picture is better
// drawn whole: small, all one piece, or in more pieces than copies are worth.
std::vector<TexturePiece> PiecesOf(const SDL_Surface& picture);

}  // namespace quorvel
