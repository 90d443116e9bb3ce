#include "backends/sdl/SdlRenderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cmath>
#include <numbers>

#include "backends/desktop/FontLocator.h"
#include "backends/sdl/Screenshot.h"
#include "engine/Log.h"

namespace quorvel {
namespace {

constexpr int Size = 200;

struct Rgba {
    int r, g, b, a;
};

// A software renderer on a plain surface: the real drawing code, no window.
class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        std::string fontPath = FindBoldSansFont();
        ASSERT_NE(fontPath, "") << "no bold sans-serif font";
        font_.reset(TTF_OpenFont(fontPath.c_str(), 32));
        ASSERT_TRUE(font_);
        target_.reset(SDL_CreateRGBSurfaceWithFormat(0, Size, Size, 32, SDL_PIXELFORMAT_RGBA32));
        renderer_.reset(SDL_CreateSoftwareRenderer(target_.get()));
        ASSERT_TRUE(renderer_);
        sdl_ = std::make_unique<SdlRenderer>(renderer_.get(), sprites_, font_.get(),
                                             target_->format->format, target_.get());
        list_.clearColor = {0, 0, 0, 1};
    }
    void TearDown() override {
        sdl_.reset();
        renderer_.reset();
        font_.reset();
        TTF_Quit();
    }

    // Pixel at (x, y) in world pixels (bottom-left origin), as the engine sees it.
    Rgba At(int x, int y) {
        const auto* row =
            static_cast<const Uint8*>(target_->pixels) + (Size - 1 - y) * target_->pitch;
        const Uint8* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    static DrawCommand Shape(ShapeKind kind, Point2 min, Point2 max, ColorRgba color) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Shape;
        c.shape = kind;
        c.corners = {min, Point2{min.x, max.y}, max, Point2{max.x, min.y}};
        c.size = max - min;
        c.color = color;
        return c;
    }

    void Render() { sdl_->Draw(list_); }

    FontPtr font_;
    SurfacePtr target_;
    RendererPtr renderer_;
    SpriteLibrary sprites_;
    std::unique_ptr<SdlRenderer> sdl_;
    DrawList list_;
};

MATCHER_P3(IsColor, r, g, b, "") {
    return std::abs(arg.r - r) <= 2 && std::abs(arg.g - g) <= 2 && std::abs(arg.b - b) <= 2;
}

TEST_F(SdlRendererTest, ClearsToTheListColour) {
    list_.clearColor = {0.2f, 0.4f, 0.6f, 1.0f};
    Render();
    EXPECT_THAT(At(0, 0), IsColor(51, 102, 153));
    EXPECT_THAT(At(199, 199), IsColor(51, 102, 153));
}

TEST_F(SdlRendererTest, PixelAlignedRectangleIsCrispAndYIsUp) {
    // The lower half of the target, in world coordinates.
    list_.commands.push_back(Shape(ShapeKind::Rectangle, {20, 10}, {120, 90}, {1, 0, 0, 1}));
    Render();
    EXPECT_THAT(At(20, 10), IsColor(255, 0, 0));
    EXPECT_THAT(At(119, 89), IsColor(255, 0, 0));
    EXPECT_THAT(At(19, 50), IsColor(0, 0, 0));
    EXPECT_THAT(At(120, 50), IsColor(0, 0, 0));
    EXPECT_THAT(At(60, 90), IsColor(0, 0, 0));
    EXPECT_THAT(At(60, 9), IsColor(0, 0, 0));
    EXPECT_THAT(At(60, 150), IsColor(0, 0, 0));
}

TEST_F(SdlRendererTest, RoundedRectangleHasRoundCornersWithSmoothEdges) {
    DrawCommand brick = Shape(ShapeKind::RoundedRectangle, {0, 0}, {200, 200}, {1, 1, 1, 1});
    brick.cornerRadius = 40;
    list_.commands.push_back(brick);
    Render();
    EXPECT_THAT(At(100, 100), IsColor(255, 255, 255));
    EXPECT_THAT(At(100, 1), IsColor(255, 255, 255));  // straight edge reaches the border
    EXPECT_THAT(At(1, 1), IsColor(0, 0, 0));          // the corner is cut away
    EXPECT_THAT(At(30, 30), IsColor(255, 255, 255));
    // Along the corner's diagonal the edge passes through grey: anti-aliased, not stepped.
    int greys = 0;
    for (int d = 0; d < 40; ++d) {
        int v = At(d, d).r;
        if (v > 20 && v < 235) ++greys;
    }
    EXPECT_GE(greys, 1);
    EXPECT_LE(greys, 3);
}

TEST_F(SdlRendererTest, CircleAndRingCoverTheirAreasOnly) {
    list_.commands.push_back(Shape(ShapeKind::Circle, {0, 0}, {100, 100}, {0, 1, 0, 1}));
    DrawCommand ring = Shape(ShapeKind::Ring, {100, 100}, {200, 200}, {0, 0, 1, 1});
    ring.thickness = 10;
    list_.commands.push_back(ring);
    Render();
    EXPECT_THAT(At(50, 50), IsColor(0, 255, 0));
    EXPECT_THAT(At(50, 98), IsColor(0, 255, 0));
    EXPECT_THAT(At(3, 3), IsColor(0, 0, 0));
    EXPECT_THAT(At(150, 195), IsColor(0, 0, 255));  // on the band
    EXPECT_THAT(At(150, 150), IsColor(0, 0, 0));    // the hole
    EXPECT_THAT(At(150, 175), IsColor(0, 0, 0));
    EXPECT_THAT(At(104, 104), IsColor(0, 0, 0));  // outside, in the square's corner
}

// Signed distance from a point to a convex polygon's outline (corners anticlockwise, y up),
// negative inside: inside, the distance to the nearest edge.
double ConvexDistance(double x, double y, const std::vector<Point2>& corners) {
    double outside = -1e9;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Point2 a = corners[i], b = corners[(i + 1) % corners.size()];
        const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
        // Right of the edge is outside.
        outside = std::max(outside, ((x - a.x) * dy - (y - a.y) * dx) / length);
    }
    return outside;
}

// Signed distance from a pixel centre to the ideal outline, negative inside.
double RoundedBoxDistance(double x, double y, double minX, double minY, double maxX, double maxY,
                          double radius) {
    double cx = std::clamp(x, minX + radius, maxX - radius);
    double cy = std::clamp(y, minY + radius, maxY - radius);
    return std::hypot(x - cx, y - cy) - radius;
}

TEST_F(SdlRendererTest, ShapesAreSolidInsideAndEmptyOutsideEverywhere) {
    struct Case {
        ShapeKind kind;
        Point2 min, max;
        float radius;
    };
    // Off-pixel positions and sizes, so no edge happens to fall on a pixel boundary.
    const Case cases[] = {
        {ShapeKind::RoundedRectangle, {10.3f, 20.6f}, {180.7f, 150.2f}, 30.0f},
        {ShapeKind::RoundedRectangle, {40.5f, 40.5f}, {160.5f, 90.5f}, 25.0f},  // a pill
        {ShapeKind::Circle, {20.25f, 10.75f}, {190.25f, 180.75f}, 85.0f},
        {ShapeKind::Rectangle, {5.5f, 7.25f}, {150.75f, 33.5f}, 0.0f},
    };
    for (const Case& c : cases) {
        list_.commands = {Shape(c.kind, c.min, c.max, {1, 1, 1, 1})};
        list_.commands[0].cornerRadius = c.radius;
        Render();
        int wrong = 0;
        for (int y = 0; y < Size; ++y) {
            for (int x = 0; x < Size; ++x) {
                double d = RoundedBoxDistance(x + 0.5, y + 0.5, c.min.x, c.min.y, c.max.x, c.max.y,
                                              c.radius);
                int v = At(x, y).r;
                if ((d < -1.5 && v != 255) || (d > 1.5 && v != 0)) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << "shape " << static_cast<int>(c.kind) << " at " << c.min.x;
    }
}

// The band along a rounded rectangle's edge: as wide all round, its inner corners round while
// the radius is larger than the band and sharp when it is not; the hole and the outside stay
// empty, and a band as wide as half the rectangle fills it.
TEST_F(SdlRendererTest, RoundedRectangleRingCoversTheBandAlongItsEdgeOnly) {
    struct Case {
        Point2 min, max;
        float radius, thickness;
    };
    const Case cases[] = {
        {{10.3f, 20.6f}, {180.7f, 150.2f}, 30.0f, 12.0f},
        {{40.5f, 30.25f}, {160.5f, 170.75f}, 8.0f, 20.0f},  // inner corners sharp
        {{5.5f, 7.25f}, {150.75f, 93.5f}, 0.0f, 10.0f},
        {{60.2f, 60.2f}, {140.2f, 120.2f}, 20.0f, 31.0f},  // past the middle: filled
    };
    for (const Case& c : cases) {
        DrawCommand ring = Shape(ShapeKind::RoundedRectangleRing, c.min, c.max, {1, 1, 1, 1});
        ring.cornerRadius = c.radius;
        ring.thickness = c.thickness;
        list_.commands = {ring};
        Render();
        const Point2 in{c.thickness, c.thickness};
        const double innerRadius = std::max(c.radius - c.thickness, 0.0f);
        int wrong = 0;
        for (int y = 0; y < Size; ++y) {
            for (int x = 0; x < Size; ++x) {
                const double outer = RoundedBoxDistance(x + 0.5, y + 0.5, c.min.x, c.min.y, c.max.x,
                                                        c.max.y, c.radius);
                const Point2 lo = c.min + in, hi = c.max - in;
                const bool hole = lo.x < hi.x && lo.y < hi.y;
                const double inner =
                    hole ? RoundedBoxDistance(x + 0.5, y + 0.5, lo.x, lo.y, hi.x, hi.y, innerRadius)
                         : 1e9;
                const int v = At(x, y).r;
                if (outer < -1.5 && inner > 1.5 && v != 255) ++wrong;
                if ((outer > 1.5 || inner < -1.5) && v != 0) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << "ring at " << c.min.x;
    }
}

TEST_F(SdlRendererTest, AlphaBlendsOverWhatIsBelow) {
    list_.commands.push_back(Shape(ShapeKind::Rectangle, {0, 0}, {200, 200}, {1, 1, 1, 1}));
    list_.commands.push_back(Shape(ShapeKind::Rectangle, {0, 0}, {100, 200}, {0, 0, 0, 0.5f}));
    Render();
    EXPECT_NEAR(At(50, 50).r, 128, 3);
    EXPECT_THAT(At(150, 50), IsColor(255, 255, 255));
}

TEST_F(SdlRendererTest, RotatedSquareDrawsADiamond) {
    // A 100 × 100 square turned 45 degrees about the target's centre.
    DrawCommand c = Shape(ShapeKind::Rectangle, {0, 0}, {100, 100}, {1, 1, 0, 1});
    float h = 50.0f * std::sqrt(2.0f);
    c.corners = {Point2{100, 100 - h}, Point2{100 - h, 100}, Point2{100, 100 + h},
                 Point2{100 + h, 100}};
    list_.commands.push_back(c);
    Render();
    EXPECT_THAT(At(100, 100), IsColor(255, 255, 0));
    EXPECT_THAT(At(100, 100 - 65), IsColor(255, 255, 0));
    EXPECT_THAT(At(40, 40), IsColor(0, 0, 0));  // the axis-aligned square's corner is empty
}

// A brick half over the board's top edge shows only its lower half; the shape and the text
// after it are cut by their own clips, and an unclipped command after them draws everywhere.
TEST_F(SdlRendererTest, ClippedCommandsDrawOnlyInsideTheirBox) {
    DrawCommand brick = Shape(ShapeKind::Rectangle, {20, 100}, {120, 180}, {1, 0, 0, 1});
    brick.clip = ClipBox{{0, 0}, {200, 140}};
    list_.commands.push_back(brick);
    DrawCommand label;
    label.kind = DrawCommand::Kind::Text;
    label.corners = {Point2{0, 0}, Point2{0, 80}, Point2{200, 80}, Point2{200, 0}};
    label.size = {200, 80};
    label.text = "8888";
    label.fontSize = 60;
    label.color = {0, 1, 0, 1};
    label.clip = ClipBox{{0, 0}, {100, 80}};
    list_.commands.push_back(label);
    list_.commands.push_back(Shape(ShapeKind::Rectangle, {150, 150}, {190, 190}, {0, 0, 1, 1}));
    Render();
    EXPECT_THAT(At(60, 120), IsColor(255, 0, 0));
    EXPECT_THAT(At(60, 139), IsColor(255, 0, 0));
    EXPECT_THAT(At(60, 141), IsColor(0, 0, 0));
    EXPECT_THAT(At(60, 170), IsColor(0, 0, 0));
    int right = 0, left = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < Size; ++x)
            if (At(x, y).g > 100) (x < 100 ? left : right) += 1;
    EXPECT_GT(left, 100);
    EXPECT_EQ(right, 0);
    EXPECT_THAT(At(170, 170), IsColor(0, 0, 255));
}

TEST_F(SdlRendererTest, TextIsDrawnInItsColourInsideItsRectangle) {
    DrawCommand text;
    text.kind = DrawCommand::Kind::Text;
    text.corners = {Point2{0, 50}, Point2{0, 150}, Point2{200, 150}, Point2{200, 50}};
    text.size = {200, 100};
    text.text = "8888";
    text.fontSize = 60;
    text.color = {1, 0.5f, 0, 1};
    list_.commands.push_back(text);
    Render();
    int inside = 0, outside = 0;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            Rgba p = At(x, y);
            if (p.r == 0 && p.g == 0) continue;
            bool lit = p.r > 200;
            if (lit && std::abs(p.g - 128) < 8) (y >= 50 && y < 150 ? inside : outside) += 1;
            EXPECT_LE(p.b, 2);
        }
    }
    EXPECT_GT(inside, 300);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(sdl_->TextTextures().Count(), 1u);
    sdl_->Invalidate();
    Render();  // drawn again: the cached texture serves
    EXPECT_EQ(sdl_->TextTextures().Count(), 1u);
}

TEST_F(SdlRendererTest, ATextTooLongForItsRectangleIsSetSmallerToFit) {
    // "1000000" at 60 is far wider than 120 pixels: it must neither spill nor be cut.
    DrawCommand text;
    text.kind = DrawCommand::Kind::Text;
    text.corners = {Point2{40, 50}, Point2{40, 150}, Point2{160, 150}, Point2{160, 50}};
    text.size = {120, 100};
    text.text = "1000000";
    text.fontSize = 60;
    text.color = {1, 1, 1, 1};
    list_.commands.push_back(text);
    Render();
    int left = Size, right = -1;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            if (At(x, y).r < 128) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    ASSERT_GE(right, 0) << "the text is drawn";
    EXPECT_GE(left, 40);
    EXPECT_LT(right, 160);
    EXPECT_GT(right - left, 90) << "as wide as the rectangle allows";
}

TEST_F(SdlRendererTest, TextAlignmentMovesTheInk) {
    auto inkCentre = [&](TextAlign align) {
        list_.commands.clear();
        DrawCommand text;
        text.kind = DrawCommand::Kind::Text;
        text.corners = {Point2{0, 0}, Point2{0, 200}, Point2{200, 200}, Point2{200, 0}};
        text.size = {200, 200};
        text.text = "1";
        text.fontSize = 40;
        text.align = align;
        text.color = {1, 1, 1, 1};
        list_.commands.push_back(text);
        Render();
        double sum = 0, count = 0;
        for (int y = 0; y < Size; ++y) {
            for (int x = 0; x < Size; ++x) {
                if (At(x, y).r > 128) sum += x, count += 1;
            }
        }
        return count > 0 ? sum / count : -1.0;
    };
    double left = inkCentre(TextAlign::Left), centre = inkCentre(TextAlign::Center),
           right = inkCentre(TextAlign::Right);
    EXPECT_GT(left, 0);
    EXPECT_LT(left, 40);
    EXPECT_NEAR(centre, 100, 10);
    EXPECT_GT(right, 160);
}

TEST_F(SdlRendererTest, TextTexturesAreEvictedOverBudgetButNotWhileShown) {
    DrawCommand text;
    text.kind = DrawCommand::Kind::Text;
    text.corners = {Point2{0, 0}, Point2{0, 200}, Point2{200, 200}, Point2{200, 0}};
    text.size = {200, 200};
    text.fontSize = 150;
    text.color = {1, 1, 1, 1};
    // A score counting up: each number is shown for one frame.
    for (int i = 0; i < 400; ++i) {
        text.text = std::to_string(100000 + i);
        list_.commands = {text};
        Render();
        EXPECT_LE(sdl_->TextTextures().Bytes(), SdlRenderer::TextBudgetBytes + 400u * 1024u);
    }
    EXPECT_LT(sdl_->TextTextures().Count(), 400u);
    EXPECT_TRUE(sdl_->TextTextures().Contains({text.text, 150, 0, 0xffffffff}));
}

constexpr const char* WhiteSquareSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
    R"(<rect x="0" y="0" width="10" height="10" fill="#ffffff"/></svg>)";

TEST_F(SdlRendererTest, SpritesAreRasterisedAtDrawnSizeAndTinted) {
    sprites_.Add("square", WhiteSquareSvg);
    DrawCommand sprite;
    sprite.kind = DrawCommand::Kind::Sprite;
    sprite.sprite = "square";
    sprite.corners = {Point2{50, 50}, Point2{50, 150}, Point2{150, 150}, Point2{150, 50}};
    sprite.size = {10, 10};
    sprite.color = {0, 1, 1, 1};
    list_.commands.push_back(sprite);
    Render();
    EXPECT_THAT(At(100, 100), IsColor(0, 255, 255));
    EXPECT_THAT(At(51, 51), IsColor(0, 255, 255));
    EXPECT_THAT(At(148, 148), IsColor(0, 255, 255));
    EXPECT_THAT(At(45, 100), IsColor(0, 0, 0));
    EXPECT_TRUE(sdl_->SpriteTextures().Contains({"square", 100, 100, 0xff00ffff}));

    // Another colour is another texture; a fade is the same texture drawn fainter.
    sprite.color = {1, 0.5f, 0, 1};
    list_.commands.push_back(sprite);
    sprite.color = {1, 0.5f, 0, 0.5f};
    sprite.corners = {Point2{150, 0}, Point2{150, 100}, Point2{250, 100}, Point2{250, 0}};
    list_.commands.push_back(sprite);
    Render();
    EXPECT_THAT(At(100, 100), IsColor(255, 128, 0));
    EXPECT_THAT(At(175, 50), IsColor(128, 64, 0));
    EXPECT_EQ(sdl_->SpriteTextures().Count(), 2u);
}

TEST_F(SdlRendererTest, BrokenOrMissingSpritesDrawNothingAndAreReportedOnce) {
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    sprites_.Add("broken", "GIF89a this is no picture at all");
    DrawCommand sprite;
    sprite.kind = DrawCommand::Kind::Sprite;
    sprite.corners = {Point2{0, 0}, Point2{0, 100}, Point2{100, 100}, Point2{100, 0}};
    sprite.size = {100, 100};
    sprite.color = {1, 1, 1, 1};
    for (const char* name : {"broken", "nowhere"}) {
        sprite.sprite = name;
        list_.commands.push_back(sprite);
    }
    for (int frame = 0; frame < 3; ++frame) {
        Render();
        // Drawn larger each frame: a new size is a new raster, still reported only once.
        for (auto& c : list_.commands) c.corners[2].x += 1, c.corners[3].x += 1;
    }
    Log::SetSink({});
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("broken"), std::string::npos);
    EXPECT_NE(errors[1].find("nowhere"), std::string::npos);
    EXPECT_THAT(At(50, 50), IsColor(0, 0, 0));
}

// Turned by `degrees` about the target's centre.
Point2 Turned(Point2 p, float degrees) {
    float a = degrees * std::numbers::pi_v<float> / 180.0f;
    Point2 d = p - Point2{100, 100};
    return Point2{100, 100} +
           Point2{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
}

DrawCommand Turned(DrawCommand c, float degrees) {
    for (Point2& corner : c.corners) corner = Turned(corner, degrees);
    return c;
}

// The band is as wide across every edge, also in a hexagon that is not regular (a wide one);
// the hole and the rectangle's corners stay empty, and a band as wide as half the height fills
// it. Upright rings are drawn from textures, a turned one as geometry: both the same.
TEST_F(SdlRendererTest, HexagonRingCoversTheBandAlongEveryEdgeOnly) {
    struct Case {
        Point2 min, max;
        float thickness;
        float degrees;
    };
    const Case cases[] = {
        {{10.3f, 13.6f}, {190.3f, 169.48f}, 14.0f, 0.0f},  // regular: √3/2 as high as wide
        {{4.5f, 40.25f}, {196.5f, 150.75f}, 9.0f, 0.0f},   // wide
        {{20.5f, 26.6f}, {180.5f, 165.16f}, 12.0f, 30.0f},
        {{30.2f, 40.2f}, {170.2f, 161.44f}, 61.0f, 0.0f},  // past the middle: filled
    };
    for (const Case& c : cases) {
        DrawCommand ring =
            Turned(Shape(ShapeKind::HexagonRing, c.min, c.max, {1, 1, 1, 1}), c.degrees);
        ring.thickness = c.thickness;
        list_.commands = {ring};
        Render();
        const float w = c.max.x - c.min.x, h = c.max.y - c.min.y;
        std::vector<Point2> corners;
        for (Point2 p : {Point2{0, h / 2}, Point2{w / 4, 0}, Point2{w * 3 / 4, 0}, Point2{w, h / 2},
                         Point2{w * 3 / 4, h}, Point2{w / 4, h}})
            corners.push_back(Turned(c.min + p, c.degrees));
        int wrong = 0, lit = 0;
        for (int y = 0; y < Size; ++y) {
            for (int x = 0; x < Size; ++x) {
                const double d = ConvexDistance(x + 0.5, y + 0.5, corners);
                const int v = At(x, y).r;
                const bool band = d < -1.5 && d > -c.thickness + 1.5;
                const bool empty = d > 1.5 || d < -c.thickness - 1.5;
                if ((band && v != 255) || (empty && v != 0)) ++wrong;
                lit += v == 255;
            }
        }
        EXPECT_EQ(wrong, 0) << "ring at " << c.min.x << ", " << c.degrees << " degrees";
        EXPECT_GT(lit, 1000);
    }
}

// Turned shapes are geometry: side by side they need two calls however many they are, their
// interiors unblended, then their rims blended.
TEST_F(SdlRendererTest, ConsecutiveTurnedShapesShareTheirDrawCalls) {
    auto diamonds = [&](float y) {
        for (int i = 0; i < 30; ++i) {
            DrawCommand c = Shape(ShapeKind::RoundedRectangle, {i * 6.0f, y}, {i * 6.0f + 3, y + 3},
                                  {1, 1, 1, 1});
            c.cornerRadius = 1;
            Point2 centre{i * 6.0f + 1.5f, y + 1.5f};
            for (Point2& corner : c.corners) {
                Point2 d = corner - centre;
                corner = centre + Point2{(d.x - d.y) * 0.7071f, (d.x + d.y) * 0.7071f};
            }
            list_.commands.push_back(c);
        }
    };
    diamonds(10);
    DrawCommand text;
    text.kind = DrawCommand::Kind::Text;
    text.corners = {Point2{0, 100}, Point2{0, 150}, Point2{200, 150}, Point2{200, 100}};
    text.size = {200, 50};
    text.text = "A";
    text.fontSize = 30;
    text.color = {1, 1, 1, 1};
    list_.commands.push_back(text);
    diamonds(170);
    Render();
    // And one for the clear.
    EXPECT_EQ(sdl_->LastDrawCalls(), 6);
}

TEST_F(SdlRendererTest, UprightShapesAreMadeOnceIntoTexturesAndRectanglesAreFills) {
    for (float x : {0.0f, 50.0f, 100.0f}) {
        DrawCommand c = Shape(ShapeKind::RoundedRectangle, {x, 0}, {x + 40, 40}, {0, 0, 1, 1});
        c.cornerRadius = 10;
        list_.commands.push_back(c);
    }
    DrawCommand other = list_.commands.back();
    other.corners = {Point2{150, 0}, Point2{150, 40}, Point2{190, 40}, Point2{190, 0}};
    other.color = {1, 0, 0, 1};
    list_.commands.push_back(other);
    list_.commands.push_back(Shape(ShapeKind::Rectangle, {0, 100}, {200, 120}, {0, 1, 0, 1}));
    for (int frame = 0; frame < 3; ++frame) {
        // Each frame drawn whole: the textures serve every frame.
        sdl_->Invalidate();
        Render();
        EXPECT_EQ(sdl_->ShapeTextures().Count(), 2u);
        EXPECT_THAT(At(20, 20), IsColor(0, 0, 255));
        EXPECT_THAT(At(120, 20), IsColor(0, 0, 255));
        EXPECT_THAT(At(170, 20), IsColor(255, 0, 0));
        EXPECT_THAT(At(51, 1), IsColor(0, 0, 0));  // a round corner
        EXPECT_THAT(At(100, 110), IsColor(0, 255, 0));
        EXPECT_THAT(At(100, 121), IsColor(0, 0, 0));
    }
}

// A shape that grows makes a texture of its corners at every size; those of one frame only are
// soon gone, while what is drawn again stays.
TEST_F(SdlRendererTest, ShapeTexturesOfOneFrameOnlyAreNotKeptLong) {
    DrawCommand still = Shape(ShapeKind::RoundedRectangle, {0, 0}, {60, 60}, {0, 0, 1, 1});
    still.cornerRadius = 12;
    for (int frame = 0; frame < 20; ++frame) {
        const float side = 80.0f + static_cast<float>(frame) * 4.0f;
        DrawCommand growing = Shape(ShapeKind::RoundedRectangle, {80, 80},
                                    {80 + side / 2, 80 + side / 2}, {1, 0, 0, 1});
        growing.cornerRadius = side / 8.0f;
        list_.commands = {still, growing};
        // The still one is drawn again now and then, when something over it changes.
        if (frame % 5 == 0) sdl_->Invalidate();
        Render();
    }
    EXPECT_LE(sdl_->ShapeTextures().Count(), TextureCache::OneOffFrames + 2);
    EXPECT_THAT(At(30, 30), IsColor(0, 0, 255));
    // Once it has stopped, what is left is the still one's.
    list_.commands = {still};
    for (int frame = 0; frame <= TextureCache::OneOffFrames; ++frame) {
        sdl_->Invalidate();
        Render();
    }
    EXPECT_EQ(sdl_->ShapeTextures().Count(), 1u);
}

// Upright, these shapes are copies of shape textures and fills; turned, they are geometry whose
// rims are blended after the interiors of their run.
TEST_F(SdlRendererTest, AShapeOverAnothersRimCoversItAndTranslucentOnesBlend) {
    for (float degrees : {0.0f, 10.0f}) {
        // A white disc, a red bar across its rim, a translucent blue square over both, and a
        // green bar over the square's rim.
        list_.commands = {
            Turned(Shape(ShapeKind::Circle, {20.3f, 20}, {120.3f, 120}, {1, 1, 1, 1}), degrees),
            Turned(Shape(ShapeKind::Rectangle, {60, 100}, {80, 140}, {1, 0, 0, 1}), degrees),
            Turned(Shape(ShapeKind::Rectangle, {100, 60}, {160, 120}, {0, 0, 1, 0.5f}), degrees),
            Turned(Shape(ShapeKind::Rectangle, {150, 50}, {170, 130}, {0, 1, 0, 1}), degrees),
        };
        Render();
        auto at = [&](float x, float y) {
            Point2 p = Turned({x + 0.5f, y + 0.5f}, degrees);
            return At(static_cast<int>(p.x), static_cast<int>(p.y));
        };
        EXPECT_THAT(at(70, 119), IsColor(255, 0, 0)) << degrees;      // over the disc's rim
        EXPECT_THAT(at(70, 60), IsColor(255, 255, 255)) << degrees;   // the disc
        EXPECT_THAT(at(110, 70), IsColor(128, 128, 255)) << degrees;  // the square over it
        EXPECT_THAT(at(140, 70), IsColor(0, 0, 128)) << degrees;      // the square alone
        EXPECT_THAT(at(151, 100), IsColor(0, 255, 0)) << degrees;     // over the square's rim
        EXPECT_THAT(at(165, 100), IsColor(0, 255, 0)) << degrees;
    }
}

TEST_F(SdlRendererTest, ScreenshotReadsWhatWasDrawn) {
    list_.commands.push_back(Shape(ShapeKind::Rectangle, {0, 0}, {100, 200}, {1, 0, 1, 1}));
    Render();
    SurfacePtr pixels = ReadRendererPixels(renderer_.get());
    ASSERT_TRUE(pixels);
    ASSERT_EQ(pixels->w, Size);
    const auto* p = static_cast<const Uint8*>(pixels->pixels);
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[2], 255);
    const Uint8* right = p + 150 * 4;
    EXPECT_EQ(right[0], 0);
}

TEST(SdlRendererLargeSprite, AFullScreenSpriteAt1080x1920IsDrawnWhole) {
    // The background picture covers the whole screen; the software triangle path of SDL 2.26
    // crashed on quads that large.
    ASSERT_EQ(TTF_Init(), 0);
    FontPtr font(TTF_OpenFont(FindBoldSansFont().c_str(), 32));
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32));
    RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
    SpriteLibrary sprites;
    sprites.Add("square", WhiteSquareSvg);
    {
        SdlRenderer sdl(renderer.get(), sprites, font.get(), target->format->format, target.get());
        DrawList list;
        DrawCommand sprite;
        sprite.kind = DrawCommand::Kind::Sprite;
        sprite.sprite = "square";
        sprite.corners = {Point2{0, 0}, Point2{0, 1920}, Point2{1080, 1920}, Point2{1080, 0}};
        sprite.size = {1080, 1920};
        sprite.color = {1, 0, 1, 1};
        list.commands.push_back(sprite);
        sdl.Draw(list);
        SDL_RenderPresent(renderer.get());
    }
    auto at = [&](int x, int y) {
        const auto* p = static_cast<const Uint8*>(target->pixels) + y * target->pitch + x * 4;
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    for (auto [x, y] : {std::pair{1, 1}, std::pair{540, 960}, std::pair{1078, 1918}})
        EXPECT_THAT(at(x, y), IsColor(255, 0, 255)) << x << "," << y;
    renderer.reset();
    font.reset();
    TTF_Quit();
}

}  // namespace
}  // namespace quorvel
