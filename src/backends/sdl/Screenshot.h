#pragma once
// What the renderer has drawn, as pixels or as a PNG file. Read before presenting: after a
// present the back buffer's contents are undefined on accelerated renderers.

#include <SDL.h>

#include <string>

#include "backends/sdl/SdlHandles.h"

namespace quorvel {

// The renderer's output as an RGBA32 surface, or null.
SurfacePtr ReadRendererPixels(SDL_Renderer* renderer);
// Writes pixels to a PNG file; returns "" or the problem.
std::string SavePng(SDL_Surface* pixels, const std::string& path);

}  // namespace quorvel
