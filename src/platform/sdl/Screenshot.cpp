/*
 * Copies the renderer's current output into a new surface and writes a surface to a PNG file, as
 * two steps so that a caller can present in between.
 */
#include "platform/sdl/Screenshot.h"

#include <SDL_image.h>

namespace quorvel {

SurfacePtr ReadRendererPixels(SDL_Renderer* renderer) {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) return nullptr;
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return nullptr;
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                             surface->pitch) != 0) {
        return nullptr;
    }
    return surface;
}

std::string SavePng(SDL_Surface* pixels, const std::string& path) {
    // Null is what a failed ReadRendererPixels returns, so callers can pass its result on
    // unchecked.
    if (!pixels) return std::string("cannot read the rendered frame: ") + SDL_GetError();
    if (IMG_SavePNG(pixels, path.c_str()) != 0) {
        return "cannot write screenshot " + path + ": " + SDL_GetError();
    }
    return "";
}

}  // namespace quorvel
