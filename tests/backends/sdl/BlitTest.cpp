#include "backends/sdl/Blit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "backends/sdl/SdlHandles.h"

namespace quorvel {
namespace {

Uint32& At(SDL_Surface& s, int x, int y) {
    return static_cast<Uint32*>(s.pixels)[y * s.pitch / 4 + x];
}

// Random pixels, every alpha from none to full among them.
SurfacePtr Noise(int w, int h, Uint32 format, std::mt19937& random) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Uint32 pixel = random();
            const Uint32 roll = random() % 4;
            // Many wholly clear and wholly opaque pixels, in runs the four-pixel steps meet.
            if (roll == 0) pixel &= 0x00ffffff;
            if (roll == 1) pixel |= 0xff000000;
            At(*s, x, y) = pixel;
        }
    return s;
}

// Over a window's surface, blending is source over target rounded to the nearest level, at full
// strength and faded, with the picture cut to the clip and to the target; an opaque copy is the
// picture itself.
TEST(Blit, BlendsSourceOverTargetInsideTheClipOnly) {
    std::mt19937 random(3);
    // Odd sizes: the last pixels of a row are not a whole step.
    SurfacePtr picture = Noise(37, 23, SDL_PIXELFORMAT_ARGB8888, random);
    for (Uint8 alpha : {255, 128, 9}) {
        SCOPED_TRACE(static_cast<int>(alpha));
        SurfacePtr ours = Noise(60, 40, SDL_PIXELFORMAT_RGB888, random);
        SurfacePtr before(SDL_ConvertSurfaceFormat(ours.get(), SDL_PIXELFORMAT_RGB888, 0));
        const SDL_Rect clip{5, 3, 50, 30};
        BlitPixels(*picture, {2, 1, 35, 22}, *ours, 30, 20, clip, alpha, false);
        double worst = 0.0;
        int outside = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x) {
                const bool drawn = x >= 30 && x < 55 && y >= 20 && y < 33;
                const Uint32 s = drawn ? At(*picture, x - 28, y - 19) : 0;
                const double a = std::round((s >> 24) * alpha / 255.0) / 255.0;
                for (int shift = 0; shift < 24; shift += 8) {
                    const int now = (At(*ours, x, y) >> shift) & 0xff;
                    const int was = (At(*before, x, y) >> shift) & 0xff;
                    if (drawn) {
                        const double ideal = ((s >> shift) & 0xff) * a + was * (1.0 - a);
                        worst = std::max(worst, std::abs(now - ideal));
                    } else {
                        outside += now != was;
                    }
                }
            }
        EXPECT_LE(worst, 0.5 + 1e-9);
        EXPECT_EQ(outside, 0);
    }
    SurfacePtr solid(SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) At(*solid, x, y) = 0xff000000 | random();
    SurfacePtr target = Noise(20, 10, SDL_PIXELFORMAT_RGB888, random);
    BlitPixels(*solid, {0, 0, 20, 10}, *target, 0, 0, {0, 0, 20, 10}, 255, true);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(At(*target, x, y) & 0xffffff, At(*solid, x, y) & 0xffffff);
}

// A fill is the colour over what is there, rounded to the nearest level, inside the clip only.
TEST(Blit, FillsBlendTheColourOverWhatIsThereInsideTheClipOnly) {
    std::mt19937 random(4);
    for (Uint8 alpha : {255, 200, 3}) {
        SCOPED_TRACE(static_cast<int>(alpha));
        SurfacePtr target = Noise(41, 17, SDL_PIXELFORMAT_RGB888, random);
        SurfacePtr before(SDL_ConvertSurfaceFormat(target.get(), SDL_PIXELFORMAT_RGB888, 0));
        const SDL_Color color{200, 30, 99, alpha};
        FillPixels(*target, {3, 2, 60, 10}, {0, 0, 38, 9}, color);
        double worst = 0.0;
        int outside = 0;
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 41; ++x) {
                const bool drawn = x >= 3 && x < 38 && y >= 2 && y < 9;
                const int channels[3] = {color.b, color.g, color.r};
                for (int c = 0; c < 3; ++c) {
                    const int now = (At(*target, x, y) >> (8 * c)) & 0xff;
                    const int was = (At(*before, x, y) >> (8 * c)) & 0xff;
                    if (drawn)
                        worst = std::max(
                            worst,
                            std::abs(now - (channels[c] * alpha + was * (255.0 - alpha)) / 255.0));
                    else
                        outside += now != was;
                }
            }
        EXPECT_LE(worst, 0.5 + 1e-9);
        EXPECT_EQ(outside, 0);
    }
}

}  // namespace
}  // namespace quorvel
