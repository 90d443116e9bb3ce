/*
 * Tests the conversion from positions whose y counts down from the top to world pixels whose y
 * counts up from the bottom. Window points are also scaled, each axis by its own ratio of drawable
 * to window size, while screenshot pixels are only turned over.
 */
#include "backends/sdl/ScreenMapping.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(ScreenMappingTest, WindowPointsLandInBottomLeftWorldPixels) {
    struct Case {
        Point2 window, drawable, point, world;
    };
    const Case cases[] = {
        // Same size: only y turns over.
        {{540, 960}, {540, 960}, {0, 0}, {0, 960}},
        {{540, 960}, {540, 960}, {0, 960}, {0, 0}},
        {{540, 960}, {540, 960}, {100, 200}, {100, 760}},
        {{540, 960}, {540, 960}, {540, 960}, {540, 0}},
        // A high-DPI display: two drawable pixels per window unit.
        {{540, 960}, {1080, 1920}, {100, 200}, {200, 1520}},
        {{540, 960}, {1080, 1920}, {270, 480}, {540, 960}},
        // Unequal ratios per axis are honoured separately.
        {{400, 300}, {600, 900}, {200, 100}, {300, 600}},
    };
    for (const Case& c : cases) {
        ScreenMapping mapping{c.window, c.drawable};
        // For {100, 200} on the high-DPI display, x = 100 * 2 = 200 and y = 1920 - 200 * 2 = 1520.
        Point2 world = mapping.WindowToWorld(c.point);
        EXPECT_FLOAT_EQ(world.x, c.world.x) << c.point.x << "," << c.point.y;
        EXPECT_FLOAT_EQ(world.y, c.world.y) << c.point.x << "," << c.point.y;
    }
}

TEST(ScreenMappingTest, ScreenshotPixelsAreDrawablePixelsTurnedOver) {
    ScreenMapping mapping{{540, 960}, {1080, 1920}};
    // 1920 - 200 = 1720; the window size plays no part here.
    EXPECT_EQ(mapping.PixelToWorld({100, 200}), (Point2{100, 1720}));
    EXPECT_EQ(mapping.PixelToWorld({0, 1920}), (Point2{0, 0}));
}

TEST(ScreenMappingTest, AZeroSizedWindowDoesNotDivideByZero) {
    ScreenMapping mapping{{0, 0}, {0, 0}};
    // Only finite results are required; which value comes back is left open.
    Point2 world = mapping.WindowToWorld({5, 5});
    EXPECT_TRUE(std::isfinite(world.x));
    EXPECT_TRUE(std::isfinite(world.y));
}

}  // namespace
}  // namespace quorvel
