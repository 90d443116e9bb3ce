/*
 * Renders the main scene into a PNG, loads that picture back and compares its pixels with where
 * the live scene objects say they are. SetUp does the whole run, so the tests only read:
 * Scene::Find gives an object, Inside picks a world point in it, At turns the point into a pixel
 * and Near compares it with a theme colour. The engine is a fixture member, so the objects can
 * still be asked for their corners after RunSdl has returned. The points work as pixels because
 * the picture has the size of the test's parameter.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

#include <unistd.h>

#include "TestSupport.h"
#include "app/MainScene.h"
#include "app/ModeTable.h"
#include "backends/sdl/SdlApp.h"
#include "backends/sdl/SdlHandles.h"
#include "board/NumberedBrick.h"
#include "engine/AdvertisingService.h"
#include "engine/Image.h"
#include "engine/PrefStore.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "progress/ProgressTesting.h"
#include "services/HouseAdvertisingService.h"
#include "themes/ThemeController.h"

namespace quorvel {
namespace {

// The real main scene through the real renderer off-screen, at both reference sizes, checked
// for sane content: the board's empty cells in the theme's colour, and a picture that is
// neither blank nor one colour. QUORVEL_KEEP_SCREENSHOTS=DIR keeps the pictures for a look.
class MainSceneScreenshot : public ::testing::TestWithParam<Point2> {
protected:
    // A failed ASSERT here ends SetUp early, and GoogleTest then skips the test body but still
    // calls TearDown.
    void SetUp() override {
        std::filesystem::path assets = std::string(QUORVEL_SOURCE_DIR) + "/assets";
        RegisterGameTemplates();
        // The board as a returning player sees it, without the first-run hint over it.
        PrefStore::Current().SetInt("Hint.Merged", 1);
        Point2 size = GetParam();
        std::string name = "quorvel-main-" + std::to_string(static_cast<int>(size.x)) + "x" +
                           std::to_string(static_cast<int>(size.y)) + ".png";
        const char* keep = std::getenv("QUORVEL_KEEP_SCREENSHOTS");
        // The process id keeps test processes running side by side from sharing a temporary file.
        // A kept picture has a steady name, such as quorvel-main-540x960.png, so a later run
        // replaces it.
        file_ = keep ? std::filesystem::path(keep) / name
                     : std::filesystem::temp_directory_path() /
                           (std::to_string(::getpid()) + "-" + name);
        keep_ = keep != nullptr;
        AdvertisingService::Install(std::make_unique<HouseAdvertisingService>());
        SdlOptions options;
        options.assetsFolder = assets;
        options.screenshot = file_.string();
        options.frames = 120;  // past the banner's loading
        options.width = static_cast<int>(size.x);
        options.height = static_cast<int>(size.y);
        engine_.SetSceneBuilder(BuildMainScene);
        ASSERT_EQ(RunSdl(engine_, options), 0);
        image_.reset(IMG_Load(file_.string().c_str()));
        ASSERT_TRUE(image_) << IMG_GetError();
        // At reads four bytes a pixel in the order red, green, blue, alpha; this conversion gives
        // that layout whatever format the PNG was loaded in.
        converted_.reset(SDL_ConvertSurfaceFormat(image_.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    void TearDown() override {
        if (!keep_) std::filesystem::remove(file_);
    }

    SDL_Color At(Point2 world) const {
        // World y grows upwards and picture rows grow downwards: in a picture 960 high, y = 0 is
        // row 959 and y = 959 is row 0. The point must lie inside the picture, as nothing here
        // checks it.
        int x = static_cast<int>(world.x), y = converted_->h - 1 - static_cast<int>(world.y);
        const auto* p =
            static_cast<const Uint8*>(converted_->pixels) + y * converted_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    // Compares each colour channel by itself and ignores alpha. A channel of 0.5 becomes 128, so
    // with the default tolerance 120 to 136 pass.
    bool Near(SDL_Color p, ColorRgba c, int tolerance = 8) const {
        return std::abs(p.r - static_cast<int>(std::lround(c.r * 255))) <= tolerance &&
               std::abs(p.g - static_cast<int>(std::lround(c.g * 255))) <= tolerance &&
               std::abs(p.b - static_cast<int>(std::lround(c.b * 255))) <= tolerance;
    }
    // Where in the object's rectangle: (0, 0) lower-left to (1, 1) upper-right.
    static Point2 Inside(const ViewObject& object, float u, float v) {
        // Corner 0 is the lower left, 1 the upper left and 3 the lower right, so u runs along the
        // width and v along the height.
        auto c = object.GetWorldCorners();
        return c[0] + (c[3] - c[0]) * u + (c[1] - c[0]) * v;
    }
    int CountNear(const ViewObject& object, ColorRgba color) const {
        auto c = object.GetWorldCorners();
        int count = 0;
        for (float y = c[0].y; y < c[1].y; y += 1.0f)
            for (float x = c[0].x; x < c[3].x; x += 1.0f) count += Near(At({x, y}), color, 30);
        return count;
    }
    const ThemePreset& Theme() const { return *ThemeController::Instance().CurrentTheme(); }

    // Members are destroyed in reverse order, so the engine goes before the store.
    testing::ScopedProgressStore store_;
    Engine engine_;
    std::filesystem::path file_;
    bool keep_ = false;
    SurfacePtr image_, converted_;
};

TEST_P(MainSceneScreenshot, BoardAndHudAreDrawn) {
    ASSERT_TRUE(converted_);
    EXPECT_EQ(converted_->w, static_cast<int>(GetParam().x));
    // Every fourth pixel both ways is enough: 540 by 960 still gives 32400 samples.
    std::set<uint32_t> colours;
    for (int y = 0; y < converted_->h; y += 4)
        for (int x = 0; x < converted_->w; x += 4) {
            SDL_Color p = At({static_cast<float>(x), static_cast<float>(y)});
            colours.insert((p.r << 16) | (p.g << 8) | p.b);
        }
    EXPECT_GT(colours.size(), 40u);

    int emptyCells = 0;
    ViewObject* field = Scene::Find("Field");
    ASSERT_NE(field, nullptr);
    for (size_t i = 0; i < field->ChildCount(); ++i) {
        ViewObject* cell = &field->Child(i);
        // Bricks are children of the field too; skipping them leaves the bare cells to count.
        if (cell->GetComponent<NumberedBrick>()) continue;
        emptyCells += Near(At(Inside(*cell, 0.5f, 0.5f)), Theme().emptyColor);
    }
    EXPECT_EQ(emptyCells, 25);  // a new game
}

TEST_P(MainSceneScreenshot, TheTrayDieShowsItsBodyRoundCornersAndItsFace) {
    ViewObject* tray = Scene::Find("Tray");
    ASSERT_NE(tray, nullptr);
    auto* die = tray->GetComponentInChildren<NumberedBrick>();
    ASSERT_NE(die, nullptr);
    ViewObject& body = die->sprite->Object();
    ColorRgba colour = Theme().spriteColors.at(static_cast<size_t>(die->ColorIndex()));
    EXPECT_TRUE(Near(At(Inside(body, 0.5f, 0.06f)), colour));    // below the pips
    EXPECT_FALSE(Near(At(Inside(body, 0.01f, 0.01f)), colour));  // the corner is cut round
    ColorRgba pips = Theme().labelColors.at(static_cast<size_t>(die->ColorIndex()));
    EXPECT_GT(CountNear(body, pips), 20);
}

TEST_P(MainSceneScreenshot, TextsAndTheCoinSpriteAreDrawn) {
    ViewObject* caption = Scene::Find("Score")->FindChild("Caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_GT(CountNear(*caption, Theme().text), 50);
    // The coin is golden, unlike anything else on the screen.
    SDL_Color centre = At(Inside(*Scene::Find("CoinIcon"), 0.5f, 0.3f));
    // White or grey would pass the first two limits but fail the one on blue.
    EXPECT_GT(centre.r, 200);
    EXPECT_GT(centre.g, 140);
    EXPECT_LT(centre.b, 120);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MainSceneScreenshot,
                         ::testing::Values(Point2{540, 960}, Point2{1080, 1920}),
                         testing::WindowName);

}  // namespace
}  // namespace quorvel
