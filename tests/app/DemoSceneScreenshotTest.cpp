/*
 * Renders the demo scene afresh for each test and compares the resulting pixels with the scene's
 * own objects. SetUp runs the engine, then loads and converts the picture; a test finds an object,
 * turns a relative spot into a world point with Inside, reads it with At and judges it with Near.
 * Colours and rectangles mostly come from the view objects, so these must still exist after RunSdl
 * returns. One world unit is taken as one pixel.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "app/DemoScene.h"
#include "platform/Image.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/ViewObject.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlHandles.h"

namespace quorvel {
namespace {

struct Rgb {
    int r, g, b;
};

// Scales the 0..1 channels to 0..255 and ignores alpha. A channel of 0.5 becomes 128, so with the
// default tolerance 122 to 134 match.
bool Near(Rgb p, ColorRgba c, int tolerance = 6) {
    return std::abs(p.r - std::lround(c.r * 255)) <= tolerance &&
           std::abs(p.g - std::lround(c.g * 255)) <= tolerance &&
           std::abs(p.b - std::lround(c.b * 255)) <= tolerance;
}

// The demo scene through the whole off-screen path (dummy video driver, software renderer,
// PNG file), then read back pixel by pixel where the scene says its parts are.
class DemoSceneScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::path assets = std::string(QUORVEL_SOURCE_DIR) + "/assets";
        Resources::SetAssetsDirectory(assets);
        // The process id keeps test processes running at the same time from overwriting each
        // other's picture.
        file_ = std::filesystem::temp_directory_path() /
                ("quorvel-demo-" + std::to_string(::getpid()) + ".png");
        SdlOptions options;
        options.assetsFolder = assets;
        options.screenshot = file_.string();
        options.frames = 2;
        engine_.SetSceneBuilder(BuildDemoScene);
        ASSERT_EQ(RunSdl(engine_, options), 0);
        image_.reset(IMG_Load(file_.string().c_str()));
        ASSERT_TRUE(image_) << IMG_GetError();
        // Fixes the byte order in memory to R, G, B, A whatever format the file was loaded in; At
        // depends on four bytes per pixel in that order.
        converted_.reset(SDL_ConvertSurfaceFormat(image_.get(), SDL_PIXELFORMAT_RGBA32, 0));
        ASSERT_TRUE(converted_);
    }
    // Also runs when SetUp failed; removing a file that was never written is not an error.
    void TearDown() override { std::filesystem::remove(file_); }

    // The pixel at a world point (bottom-left origin).
    Rgb At(Point2 world) const {
        // Picture rows run downwards and world y upwards, hence the flip: at a height of 960,
        // world y 0 reads row 959. The point must lie inside the picture.
        int x = static_cast<int>(world.x), y = converted_->h - 1 - static_cast<int>(world.y);
        const auto* p =
            static_cast<const Uint8*>(converted_->pixels) + y * converted_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    // Where in the object's rectangle: (0, 0) lower-left to (1, 1) upper-right.
    static Point2 Inside(const ViewObject& object, float u, float v) {
        // Corner 0 is the lower left, 1 the upper left and 3 the lower right, so u runs along the
        // bottom edge and v up the left one.
        auto c = object.GetWorldCorners();
        return c[0] + (c[3] - c[0]) * u + (c[1] - c[0]) * v;
    }
    ViewObject& Find(const std::string& name) {
        ViewObject* object = Scene::Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    int CountNear(const ViewObject& object, ColorRgba color) const {
        // Samples once per unit and assumes an upright rectangle, as only corners 0, 1 and 3 set
        // the bounds. The tolerance of 30 also counts edge pixels blended slightly with what lies
        // behind.
        auto c = object.GetWorldCorners();
        int count = 0;
        for (float y = c[0].y; y < c[1].y; y += 1.0f) {
            for (float x = c[0].x; x < c[3].x; x += 1.0f) count += Near(At({x, y}), color, 30);
        }
        return count;
    }

    Engine engine_;
    std::filesystem::path file_;
    SurfacePtr image_, converted_;
};

TEST_F(DemoSceneScreenshotTest, ScreenshotHasTheWindowSize) {
    EXPECT_EQ(converted_->w, 540);
    EXPECT_EQ(converted_->h, 960);
}

TEST_F(DemoSceneScreenshotTest, BricksShowTheirColoursAndTheirNumbers) {
    for (int i = 1; i <= 12; ++i) {
        ViewObject& brick = Find("Brick" + std::to_string(i));
        ColorRgba color = brick.GetComponent<Image>()->color;
        // Below the number and away from the rounded corners.
        EXPECT_TRUE(Near(At(Inside(brick, 0.5f, 0.12f)), color)) << "Brick" << i;
        // A second spot, left of the number, so that a brick filled only in its lower part would
        // not pass.
        EXPECT_TRUE(Near(At(Inside(brick, 0.12f, 0.5f)), color)) << "Brick" << i;
        // The corner is cut round: the field shows there.
        EXPECT_FALSE(Near(At(Inside(brick, 0.01f, 0.01f)), color)) << "Brick" << i;
        Text* label = brick.GetComponentInChildren<Text>();
        ASSERT_NE(label, nullptr);
        // A floor and not an exact count, since the number of matching pixels varies with the
        // digits.
        EXPECT_GT(CountNear(brick, label->color), 80) << "number of Brick" << i;
    }
}

TEST_F(DemoSceneScreenshotTest, RingHasABandAHoleAndADot) {
    ViewObject& ring = Find("Ring");
    ColorRgba band = ring.GetComponent<Image>()->color;
    ColorRgba dot = Find("Dot").GetComponent<Image>()->color;
    // Thickness 34 of a 280 wide ring: the band's middle lies 17 units in from the edge.
    float middle = 17.0f / 280.0f;
    // With middle at about 0.061, these three points hit the band at the left, the right and the
    // top.
    EXPECT_TRUE(Near(At(Inside(ring, middle, 0.5f)), band));
    EXPECT_TRUE(Near(At(Inside(ring, 1.0f - middle, 0.5f)), band));
    EXPECT_TRUE(Near(At(Inside(ring, 0.5f, 1.0f - middle)), band));
    EXPECT_TRUE(Near(At(Inside(ring, 0.5f, 0.5f)), dot));
    // With a diameter of 280 this point lies 84 units below the centre, within the band's inner
    // radius of 140 - 34 = 106.
    EXPECT_TRUE(Near(At(Inside(ring, 0.5f, 0.2f)), engine_.clearColor));    // the hole
    // About 186 units from the centre, beyond the radius of 140 though still inside the rectangle.
    EXPECT_TRUE(Near(At(Inside(ring, 0.03f, 0.03f)), engine_.clearColor));  // outside the circle
}

TEST_F(DemoSceneScreenshotTest, TitleTextAndSpriteAreDrawn) {
    ViewObject& title = Find("Title");
    EXPECT_GT(CountNear(title, title.GetComponent<Text>()->color), 500);
    // The coin sprite is golden, unlike anything else on the screen.
    ViewObject& coin = Find("Coin");
    Rgb centre = At(Inside(coin, 0.5f, 0.3f));
    // Bounds instead of an exact colour, because a sprite's pixels cannot be read from its
    // component: strong red and green with little blue make gold.
    EXPECT_GT(centre.r, 200);
    EXPECT_GT(centre.g, 150);
    EXPECT_LT(centre.b, 120);
    // The sprite's corner must let the background through, which fails if its transparency is
    // lost.
    EXPECT_TRUE(Near(At(Inside(coin, 0.02f, 0.02f)), engine_.clearColor));
}

TEST_F(DemoSceneScreenshotTest, PictureIsNeitherBlankNorOneColour) {
    // Every third pixel both ways gives 180 x 320 = 57600 samples at 540x960. Each colour is
    // packed into one integer, so the set's size is the number of distinct colours; a blank
    // picture would give 1.
    std::set<uint32_t> colours;
    for (int y = 0; y < converted_->h; y += 3) {
        for (int x = 0; x < converted_->w; x += 3) {
            Rgb p = At({static_cast<float>(x), static_cast<float>(y)});
            colours.insert((p.r << 16) | (p.g << 8) | p.b);
        }
    }
    EXPECT_GT(colours.size(), 50u);
}

}  // namespace
}  // namespace quorvel
