#include <gtest/gtest.h>

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <numbers>

#include "backends/desktop/FontLocator.h"
#include "backends/sdl/Screenshot.h"
#include "backends/sdl/SdlRenderer.h"

namespace quorvel {
namespace {

constexpr int Side = 320;

constexpr const char* PatternSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40">)"
    R"(<circle cx="12" cy="12" r="7" fill="#ffffff" fill-opacity="0.5"/>)"
    R"(<rect x="22" y="22" width="12" height="12" rx="3" fill="none" stroke="#ffffff" )"
    R"(stroke-width="2"/></svg>)";
constexpr const char* PipsSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="30" viewBox="0 0 30 30">)"
    R"(<circle cx="8" cy="8" r="4" fill="#ffffff"/><circle cx="15" cy="15" r="4" )"
    R"(fill="#ffffff"/><circle cx="22" cy="22" r="4" fill="#ffffff"/></svg>)";
constexpr const char* CoinSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 20 20">)"
    R"(<circle cx="10" cy="10" r="9" fill="#f5b82e" stroke="#c98a12" stroke-width="2"/>)"
    R"(</svg>)";

std::array<Point2, 4> Box(Point2 min, Point2 size, float degrees = 0.0f) {
    Point2 centre = min + size / 2.0f;
    float a = degrees * std::numbers::pi_v<float> / 180.0f;
    Point2 ex{std::cos(a), std::sin(a)}, ey{-std::sin(a), std::cos(a)};
    auto at = [&](float u, float v) {
        return centre + ex * ((u - 0.5f) * size.x) + ey * ((v - 0.5f) * size.y);
    };
    return {at(0, 0), at(0, 1), at(1, 1), at(1, 0)};
}

DrawCommand Shape(ShapeKind kind, Point2 min, Point2 size, ColorRgba color, float radius = 0.0f,
                  float degrees = 0.0f) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Shape;
    c.shape = kind;
    c.corners = Box(min, size, degrees);
    c.size = size;
    c.color = color;
    c.cornerRadius = radius;
    c.thickness = radius;
    return c;
}

DrawCommand Sprite(const char* name, Point2 min, Point2 size, ColorRgba color,
                   float degrees = 0.0f) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Sprite;
    c.sprite = name;
    c.corners = Box(min, size, degrees);
    c.size = size;
    c.color = color;
    return c;
}

DrawCommand Label(const char* text, Point2 min, Point2 size, float fontSize, ColorRgba color,
                  TextAlign align = TextAlign::Center) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.text = text;
    c.corners = Box(min, size);
    c.size = size;
    c.fontSize = fontSize;
    c.color = color;
    c.align = align;
    return c;
}

// Every way the renderer draws, in the layers of the game's screen: a tinted, tiled pattern
// behind a board of rounded cells, dice with translucent shadows, tinted faces at whole and
// fractional sizes, turned shapes and sprites, round shapes, tinted and faded text and a
// translucent dimming band over all of it.
DrawList ReferenceScene() {
    DrawList list;
    list.clearColor = {0.08f, 0.09f, 0.12f, 1.0f};
    auto& c = list.commands;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            c.push_back(Sprite("pattern", {x * 80.0f, y * 80.0f}, {80, 80}, {0.5f, 0.6f, 0.9f, 1}));
    c.push_back(
        Shape(ShapeKind::RoundedRectangle, {20, 20}, {280, 230}, {0.15f, 0.18f, 0.27f, 1}, 24));
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            c.push_back(Shape(ShapeKind::RoundedRectangle, {30.0f + x * 90, 30.0f + y * 70},
                              {80, 60}, {0.2f, 0.24f, 0.35f, 1}, 14));
    struct Die {
        Point2 min, size;
        ColorRgba body, pips;
    };
    for (Die d :
         {Die{{30, 30}, {80, 60}, {0.49f, 0.33f, 0.88f, 1}, {1, 1, 1, 1}},
          Die{{124.3f, 101.7f}, {71.4f, 52.6f}, {0.96f, 0.63f, 0.2f, 1}, {0.23f, 0.12f, 0, 1}}}) {
        c.push_back(
            Shape(ShapeKind::RoundedRectangle, d.min - Point2{0, 5}, d.size, {0, 0, 0, 0.28f}, 14));
        c.push_back(Shape(ShapeKind::RoundedRectangle, d.min, d.size, d.body, 14));
        c.push_back(Sprite("pips", d.min + Point2{7, 7}, d.size - Point2{14, 14}, d.pips));
    }
    c.push_back(Shape(ShapeKind::RoundedRectangle, {215, 35}, {60, 50}, {0.43f, 0.78f, 0.96f, 1},
                      12, 30.0f));
    c.push_back(Sprite("pips", {220, 110}, {50, 40}, {0.05f, 0.16f, 0.27f, 1}, 20.0f));
    c.push_back(Sprite("coin", {45, 175}, {50, 50}, {1, 1, 1, 0.5f}));
    c.push_back(Shape(ShapeKind::Circle, {140, 180}, {40, 40}, {0.96f, 0.95f, 0.92f, 1}));
    c.push_back(Shape(ShapeKind::Ring, {230, 175}, {50, 50}, {0.96f, 0.95f, 0.92f, 1}, 6));
    c.push_back(Label("SCORE 12", {20, 260}, {280, 50}, 30, {0.96f, 0.95f, 0.92f, 1}));
    c.push_back(Label("7", {30, 180}, {100, 40}, 34, {1, 0.3f, 0.3f, 0.5f}, TextAlign::Left));
    c.push_back(Shape(ShapeKind::Rectangle, {0, 0}, {320, 60}, {0, 0, 0, 0.3f}));
    return list;
}

class SdlRendererReferenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        font_.reset(TTF_OpenFont(FindBoldSansFont().c_str(), 32));
        ASSERT_TRUE(font_);
        // The format of a window's surface, as the game draws into.
        target_.reset(SDL_CreateRGBSurfaceWithFormat(0, Side, Side, 32, SDL_PIXELFORMAT_RGB888));
        renderer_.reset(SDL_CreateSoftwareRenderer(target_.get()));
        ASSERT_TRUE(renderer_);
        sprites_.Add("pattern", PatternSvg);
        sprites_.Add("pips", PipsSvg);
        sprites_.Add("coin", CoinSvg);
    }
    void TearDown() override {
        renderer_.reset();
        font_.reset();
        TTF_Quit();
    }

    FontPtr font_;
    SurfacePtr target_;
    RendererPtr renderer_;
    SpriteLibrary sprites_;
};

// How far two pictures of the same size are apart.
struct Difference {
    double mean = 0.0;    // over every channel of every pixel, in levels of 255
    int largest = 0;      // in any channel
    double over16 = 0.0;  // share of pixels with a channel off by more than 16 levels
};

Difference Compare(SDL_Surface* a, SDL_Surface* b) {
    SurfacePtr ca(SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGBA32, 0));
    SurfacePtr cb(SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_RGBA32, 0));
    Difference d;
    long total = 0, over = 0;
    for (int y = 0; y < ca->h; ++y) {
        const Uint8* pa = static_cast<const Uint8*>(ca->pixels) + y * ca->pitch;
        const Uint8* pb = static_cast<const Uint8*>(cb->pixels) + y * cb->pitch;
        for (int x = 0; x < ca->w; ++x) {
            int worst = 0;
            for (int c = 0; c < 3; ++c) {
                int diff = std::abs(pa[4 * x + c] - pb[4 * x + c]);
                total += diff;
                worst = std::max(worst, diff);
            }
            d.largest = std::max(d.largest, worst);
            over += worst > 16;
        }
    }
    d.mean = static_cast<double>(total) / (3.0 * ca->w * ca->h);
    d.over16 = static_cast<double>(over) / (ca->w * ca->h);
    return d;
}

// The reference was drawn by the renderer as it was before textures were made in their colour,
// upright shapes became textures and fills, interiors were filled unblended, rounded
// rectangles became fills with copied corners, round shapes were rasterised and the software
// renderer's copies and fills became the game's own: the same picture within a pixel's shift of
// a shape drawn at a fractional size.
TEST_F(SdlRendererReferenceTest, LooksAsItDidBeforeTheRendererWasMadeFaster) {
    SdlRenderer sdl(renderer_.get(), sprites_, font_.get(), target_->format->format, target_.get());
    sdl.Draw(ReferenceScene());
    SurfacePtr reference(IMG_Load(
        (std::string(QUORVEL_SOURCE_DIR) + "/tests/backends/sdl/data/renderer-reference.png")
            .c_str()));
    ASSERT_TRUE(reference) << IMG_GetError();
    ASSERT_EQ(reference->w, Side);
    Difference d = Compare(target_.get(), reference.get());
    // Blending now rounds to the nearest level where SDL's dropped the fraction: translucent
    // areas are a level or so lighter than they were.
    EXPECT_LT(d.mean, 0.6);
    // Round shapes' rims are now where their outline is, not where triangles whose corners
    // were rounded to whole pixels put them: a rim's worth of pixels more than before.
    EXPECT_LT(d.over16, 0.008);
}

// A frame drawn only where it changed is the frame drawn whole, pixel for pixel, whatever
// changed: a die that moves, a label that counts, a fade, a shape that comes and goes, a clip
// that narrows, the order of two overlapping pieces. And only the changed part is drawn.
TEST_F(SdlRendererReferenceTest, FramesDrawnWhereTheyChangedEqualFramesDrawnWhole) {
    SdlRenderer sdl(renderer_.get(), sprites_, font_.get(), target_->format->format, target_.get());
    const DrawList still = ReferenceScene();
    std::vector<DrawList> frames{still};
    auto change = [&](auto edit) {
        DrawList next = frames.back();
        edit(next.commands);
        frames.push_back(next);
    };
    // The purple die's body, some way up the list, moves a little, then its face.
    change([](auto& c) {
        for (Point2& corner : c[27].corners) corner = corner + Point2{3.5f, 2};
    });
    change([](auto& c) {
        for (Point2& corner : c[28].corners) corner = corner + Point2{-1.25f, 0.5f};
    });
    change([](auto& c) { c[37].text = "SCORE 13"; });
    change([](auto& c) { c[38].color.a = 0.2f; });
    change([](auto& c) { c.erase(c.begin() + 30); });
    change([](auto& c) {
        c.insert(c.begin() + 20, Shape(ShapeKind::Circle, {200, 40}, {60, 60}, {1, 0.5f, 0, 1}));
    });
    change([](auto& c) { c[5].clip = ClipBox{{90, 0}, {125.5f, 200}}; });
    change([](auto& c) { std::swap(c[26], c[29]); });
    frames.push_back(still);
    for (size_t f = 0; f < frames.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        sdl.Draw(frames[f]);
        long long drawn = 0;
        for (const SDL_Rect& r : sdl.LastDamage()) drawn += static_cast<long long>(r.w) * r.h;
        // The last frame undoes every change at once.
        if (f > 0 && f + 1 < frames.size()) {
            EXPECT_LT(drawn, Side * Side / 2);
        }
        SurfacePtr whole(
            SDL_CreateRGBSurfaceWithFormat(0, Side, Side, 32, target_->format->format));
        RendererPtr renderer(SDL_CreateSoftwareRenderer(whole.get()));
        SdlRenderer fresh(renderer.get(), sprites_, font_.get(), whole->format->format,
                          whole.get());
        fresh.Draw(frames[f]);
        EXPECT_EQ(Compare(target_.get(), whole.get()).largest, 0);
    }
}

}  // namespace
}  // namespace quorvel
