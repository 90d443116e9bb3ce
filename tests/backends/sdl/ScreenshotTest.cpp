/*
 * Writes small pictures with SavePng and loads them back to compare the pixels. SavePng returns an
 * empty string on success and a message otherwise, so both outcomes are checked through that
 * string.
 */
#include "backends/sdl/Screenshot.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstring>
#include <filesystem>

#include <unistd.h>

namespace quorvel {
namespace {

namespace fs = std::filesystem;

TEST(ScreenshotTest, APngHoldsEveryPixelAsItWas) {
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 67, 41, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < picture->h; ++y) {
        // Rows start pitch bytes apart, which need not equal four times the width.
        auto* row = static_cast<Uint8*>(picture->pixels) + y * picture->pitch;
        for (int x = 0; x < picture->w; ++x) {
            // Each colour channel follows its own pattern, so swapped channels, rows or columns
            // would show up. The largest values, 66 * 3 = 198 and 40 * 5 = 200, still fit a byte.
            row[4 * x] = static_cast<Uint8>(x * 3);
            row[4 * x + 1] = static_cast<Uint8>(y * 5);
            row[4 * x + 2] = static_cast<Uint8>((x * y) % 251);
            row[4 * x + 3] = 255;
        }
    }
    fs::path file =
        fs::temp_directory_path() / ("quorvel-shot-" + std::to_string(::getpid()) + ".png");
    ASSERT_EQ(SavePng(picture.get(), file.string()), "");
    SurfacePtr loaded(IMG_Load(file.c_str()));
    // Removed before the load is asserted, so a failure leaves no file behind.
    fs::remove(file);
    ASSERT_TRUE(loaded) << IMG_GetError();
    // The loader chooses its own pixel format; converting gives both pictures the same byte order
    // for memcmp.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_EQ(rgba->w, 67);
    ASSERT_EQ(rgba->h, 41);
    for (int y = 0; y < rgba->h; ++y) {
        EXPECT_EQ(std::memcmp(static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch,
                              static_cast<Uint8*>(picture->pixels) + y * picture->pitch, 67 * 4),
                  0)
            << "row " << y;
    }
}

TEST(ScreenshotTest, AFileThatCannotBeWrittenIsNamed) {
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32));
    std::string error = SavePng(picture.get(), "/no/such/folder/shot.png");
    EXPECT_NE(error.find("/no/such/folder/shot.png"), std::string::npos) << error;
    EXPECT_NE(SavePng(nullptr, "x.png"), "");
}

}  // namespace
}  // namespace quorvel
