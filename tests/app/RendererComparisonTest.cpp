#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "app/MainScene.h"
#include "app/ModeTable.h"
#include "backends/sdl/SdlApp.h"
#include "backends/sdl/SdlHandles.h"
#include "engine/AdvertisingService.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "progress/ProgressTesting.h"
#include "services/HouseAdvertisingService.h"
#include "themes/ThemeController.h"

// GCC says so by a macro, clang by a feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVEL_HAS_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef QUORVEL_HAS_ADDRESS_SANITIZER
#define QUORVEL_HAS_ADDRESS_SANITIZER 0
#endif

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// The real main scene through the software renderer and through the accelerated one (on this
// machine a GL that draws on the processor, through SDL's off-screen driver): the same draw
// list, the same picture within the rims that each rasterises its own way.
class RendererComparison : public ::testing::Test {
protected:
    void SetUp() override {
        assets_ = fs::path(QUORVEL_SOURCE_DIR) / "assets";
        Resources::SetAssetsDirectory(assets_);
        RegisterGameTemplates();
        AdvertisingService::Install(std::make_unique<HouseAdvertisingService>());
    }
    void TearDown() override {
        for (const fs::path& file : files_) fs::remove(file);
    }

    // The main scene's 120th frame at 540 × 960, drawn with `choice`; null when that renderer
    // is not what SDL gave (`name` says what it gave).
    SurfacePtr Shot(RendererChoice choice, std::string& name) {
        testing::ScopedProgressStore store;
        ThemeController::ResetForTests();
        Random::Seed(99);
        fs::path file =
            fs::temp_directory_path() / ("quorvel-renderer-" + std::to_string(::getpid()) + "-" +
                                         std::to_string(files_.size()) + ".png");
        files_.push_back(file);
        SdlOptions options;
        options.assetsFolder = assets_;
        options.screenshot = file.string();
        options.frames = 120;
        options.renderer = choice;
        Engine engine;
        engine.SetSceneBuilder(BuildMainScene);
        SdlApp app(engine, options);
        if (app.Open() != 0) return nullptr;
        name = app.RendererName();
        for (SdlApp::StepResult step = app.Step(); step.running; step = app.Step()) {
        }
        SurfacePtr loaded(IMG_Load(file.c_str()));
        if (!loaded) return nullptr;
        return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }

    fs::path assets_;
    std::vector<fs::path> files_;
};

TEST_F(RendererComparison, TheAcceleratedRendererDrawsWhatTheSoftwareOneDraws) {
#if defined(__SANITIZE_ADDRESS__) || QUORVEL_HAS_ADDRESS_SANITIZER
    GTEST_SKIP() << "Mesa's GL drivers leak at exit, which the leak checker of this build "
                    "reports; the other builds run this comparison";
#endif
    std::string software, accelerated;
    SurfacePtr a = Shot(RendererChoice::Software, software);
    ASSERT_TRUE(a);
    ASSERT_EQ(software, "software");
    SurfacePtr b = Shot(RendererChoice::Accelerated, accelerated);
    if (accelerated.rfind("opengl", 0) != 0) {
        GTEST_SKIP() << "no GL through SDL's off-screen video driver here (got '" << accelerated
                     << "' instead); install libegl-mesa0 and libgl1-mesa-dri to run this";
    }
    ASSERT_TRUE(b);
    ASSERT_EQ(a->w, b->w);
    ASSERT_EQ(a->h, b->h);
    long total = 0, over = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* pa = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const auto* pb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w * 4; x += 4) {
            int worst = 0;
            for (int c = 0; c < 3; ++c) {
                int d = std::abs(pa[x + c] - pb[x + c]);
                total += d;
                worst = std::max(worst, d);
            }
            over += worst > 16;
        }
    }
    double pixels = static_cast<double>(a->w) * a->h;
    // Within a level on average, and few pixels (rims) off by more than 16 levels.
    EXPECT_LT(total / (3 * pixels), 0.5);
    EXPECT_LT(over / pixels, 0.005);
}

}  // namespace
}  // namespace quorvel
