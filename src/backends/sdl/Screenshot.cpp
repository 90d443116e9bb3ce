#include "backends/sdl/Screenshot.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace quorvel {

namespace {

// Writes the rows with libpng; false on any error of libpng's or of the file. Only plain
// values live here, so that libpng's long jump out of an error skips no destructor.
bool WritePng(std::FILE* file, SDL_Surface* pixels) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    // A screenshot is read once and thrown away, or looked at by a tester: the fastest zlib
    // level and one cheap filter write it in a fifth of the default's time, a little larger.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(pixels->w),
                 static_cast<png_uint_32>(pixels->h), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    // The picture is opaque: its fourth byte is dropped.
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < pixels->h; ++y) {
        png_write_row(png, static_cast<png_const_bytep>(pixels->pixels) + y * pixels->pitch);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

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
    if (!pixels) return std::string("cannot read the rendered frame: ") + SDL_GetError();
    if (pixels->format->format != SDL_PIXELFORMAT_RGBA32) {
        return "cannot write screenshot " + path + ": the frame is not in RGBA";
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return "cannot write screenshot " + path + ": " + std::strerror(errno);
    bool written = WritePng(file, pixels);
    written = std::fclose(file) == 0 && written;
    if (!written) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        return "cannot write screenshot " + path;
    }
    return "";
}

}  // namespace quorvel
