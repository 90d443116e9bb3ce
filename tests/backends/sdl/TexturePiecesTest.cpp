/*
 * Checks how a picture is cut into texture pieces, and that drawing the pieces gives the same
 * colours as blending the picture whole. Two tests hand surfaces straight to PiecesOf and examine
 * the rectangles it returns. The third draws one SVG sprite through SdlRenderer onto a software
 * target, builds a second target from plain fills and a single BlitPixels call, and compares the
 * two.
 */
#include "backends/sdl/TexturePieces.h"

#include <gtest/gtest.h>

#include <cmath>

#include <SDL_ttf.h>

#include "backends/desktop/FontLocator.h"
#include "backends/sdl/Blit.h"
#include "backends/sdl/SdlHandles.h"
#include "backends/sdl/SdlRenderer.h"

namespace quorvel {
namespace {

Uint8 AlphaAt(const SDL_Surface& s, int x, int y) {
    // The pitch counts bytes, so it is divided by 4 to step in 32-bit pixels; a row may be longer
    // than the visible width.
    Uint32 pixel = static_cast<const Uint32*>(s.pixels)[y * s.pitch / 4 + x];
    return static_cast<Uint8>((pixel & s.format->Amask) >> s.format->Ashift);
}

// Transparent, with an opaque square and a faint disc.
SurfacePtr Picture(int side) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(s.get(), nullptr, 0x00000000);
    // For side 200 the square covers 40 to 139 both ways.
    const SDL_Rect square{side / 5, side / 5, side / 2, side / 2};
    SDL_FillRect(s.get(), &square, 0xff3060a0);
    auto* pixels = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // For side 200 the disc is centred on (160, 160) and takes pixels whose squared
            // distance is below 625, a radius of about 25. The square's nearest pixel, (139, 139),
            // is at 882, so the two never overlap and the square stays fully opaque.
            const int dx = x - side * 4 / 5, dy = y - side * 4 / 5;
            if (dx * dx + dy * dy < side * side / 64) pixels[y * s->pitch / 4 + x] = 0x40ffffff;
        }
    return s;
}

TEST(TexturePieces, CoverWhatIsNotTransparentOnceAndAreOpaqueOnlyWhereTheyAre) {
    SurfacePtr picture = Picture(200);
    const std::vector<TexturePiece> pieces = PiecesOf(*picture);
    ASSERT_FALSE(pieces.empty());
    // Counts how many pieces contain each pixel: a visible pixel needs exactly one, a transparent
    // one may have none or one. Two would blend the same pixel twice.
    std::vector<int> cover(200 * 200, 0);
    long long area = 0;
    bool opaqueMiddle = false;
    for (const TexturePiece& p : pieces) {
        area += static_cast<long long>(p.rect.w) * p.rect.h;
        for (int y = p.rect.y; y < p.rect.y + p.rect.h; ++y)
            for (int x = p.rect.x; x < p.rect.x + p.rect.w; ++x) {
                ++cover[y * 200 + x];
                if (p.opaque) {
                    EXPECT_EQ(AlphaAt(*picture, x, y), 255) << x << "," << y;
                }
                // (70, 70) lies inside the opaque square. Without this check, a cutter that never
                // marked a piece opaque would pass.
                opaqueMiddle = opaqueMiddle || (p.opaque && x == 70 && y == 70);
            }
    }
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            EXPECT_LE(cover[y * 200 + x], 1);
            if (AlphaAt(*picture, x, y) != 0) {
                EXPECT_EQ(cover[y * 200 + x], 1) << x << "," << y;
            }
        }
    EXPECT_TRUE(opaqueMiddle);
    // The limit is 24000 of 40000 pixels, so one piece spanning the whole picture fails.
    EXPECT_LT(area, 200 * 200 * 6 / 10);
}

// An empty list is the answer for a picture that is not worth cutting, here one of 40 by 40 and
// one with the same half-transparent colour everywhere.
TEST(TexturePieces, SmallOrEvenPicturesAreDrawnWhole) {
    EXPECT_TRUE(PiecesOf(*Picture(40)).empty());
    SurfacePtr even(SDL_CreateRGBSurfaceWithFormat(0, 120, 90, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(even.get(), nullptr, 0x80ff0000);
    EXPECT_TRUE(PiecesOf(*even).empty());
}

// A sprite drawn in its pieces is the sprite blended whole, pixel for pixel, at full strength
// and faded, over a background that shows every difference.
TEST(TexturePieces, ASpriteDrawnInPiecesIsTheSpriteBlendedWhole) {
    // At 160 pixels the 100-unit drawing is scaled by 1.6. It holds opaque, translucent and empty
    // areas, with the disc lying partly over the square.
    constexpr const char* Svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
        R"(<rect x="10" y="10" width="60" height="60" fill="#3060a0"/>)"
        R"(<circle cx="75" cy="75" r="20" fill="#ffffff" fill-opacity="0.4"/></svg>)";
    ASSERT_EQ(TTF_Init(), 0);
    FontPtr font(TTF_OpenFont(FindBoldSansFont().c_str(), 32));
    SpriteLibrary sprites;
    sprites.Add("piece", Svg);
    const int side = 200;
    // Stripes of colour under the sprite, drawn alike both ways.
    auto stripe = [](int i) {
        return ColorRgba{static_cast<float>(i) / 10.0f, 1.0f - static_cast<float>(i) / 10.0f, 0.5f,
                         1.0f};
    };
    for (float alpha : {1.0f, 0.5f}) {
        SCOPED_TRACE(alpha);
        SurfacePtr a(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGB888));
        SurfacePtr b(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGB888));
        RendererPtr ra(SDL_CreateSoftwareRenderer(a.get()));
        {
            // The inner block ends the renderer's life before its target's pixels are compared.
            SdlRenderer sdl(ra.get(), sprites, font.get(), a->format->format, a.get());
            DrawList list;
            for (int i = 0; i < 10; ++i) {
                DrawCommand band;
                const float x = static_cast<float>(i * 20);
                band.corners = {Point2{x, 0}, Point2{x, 200}, Point2{x + 20, 200},
                                Point2{x + 20, 0}};
                band.size = {20, 200};
                band.color = stripe(i);
                list.commands.push_back(band);
            }
            DrawCommand sprite;
            sprite.kind = DrawCommand::Kind::Sprite;
            sprite.sprite = "piece";
            // The span 20 to 180 is centred in the 200-pixel target, and the blit below puts its
            // 160 pixels at the same place.
            sprite.corners = {Point2{20, 20}, Point2{20, 180}, Point2{180, 180}, Point2{180, 20}};
            sprite.size = {160, 160};
            sprite.color = {1, 1, 1, alpha};
            list.commands.push_back(sprite);
            sdl.Draw(list);
            // SDL queues render commands, so they must be flushed before the surface is read
            // directly.
            SDL_RenderFlush(ra.get());
        }
        RendererPtr rb(SDL_CreateSoftwareRenderer(b.get()));
        SDL_SetRenderDrawBlendMode(rb.get(), SDL_BLENDMODE_NONE);
        for (int i = 0; i < 10; ++i) {
            const ColorRgba c = stripe(i);
            // Rounds to the nearest byte: 0.5 becomes 127.5 and then 128. The faded blit below
            // converts its alpha the same way.
            auto byte = [](float v) { return static_cast<Uint8>(std::lround(v * 255.0f)); };
            SDL_SetRenderDrawColor(rb.get(), byte(c.r), byte(c.g), byte(c.b), 255);
            const SDL_Rect band{i * 20, 0, 20, 200};
            SDL_RenderFillRect(rb.get(), &band);
        }
        SDL_RenderFlush(rb.get());
        TextureCache::Made whole = TextureFromSurface(nullptr, SDL_PIXELFORMAT_ARGB8888,
                                                      sprites.Rasterize("piece", 160, 160), true);
        ASSERT_TRUE(whole.pixels);
        // Without pieces the comparison would say nothing about drawing in pieces.
        ASSERT_FALSE(whole.pieces.empty());
        BlitPixels(*whole.pixels, {0, 0, 160, 160}, *b, 20, 20, {0, 0, side, side},
                   static_cast<Uint8>(std::lround(alpha * 255.0f)), false);
        // Counting gives one failure instead of as many as 25600.
        int differing = 0;
        for (int y = 20; y < 180; ++y)
            for (int x = 20; x < 180; ++x)
                // The colour only: the target has no alpha, and the two kinds of copy fill
                // its unused byte differently.
                differing += ((static_cast<Uint32*>(a->pixels)[y * a->pitch / 4 + x] ^
                               static_cast<Uint32*>(b->pixels)[y * b->pitch / 4 + x]) &
                              0xffffff) != 0;
        EXPECT_EQ(differing, 0);
    }
    // The font has to be closed while SDL_ttf is still initialised.
    font.reset();
    TTF_Quit();
}

}  // namespace
}  // namespace quorvel
