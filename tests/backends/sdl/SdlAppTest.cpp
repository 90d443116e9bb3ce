/*
 * Runs the complete SDL front end without showing a window and judges it by exit code, log, engine
 * state and the PNG files it writes. The script tests pass the fixture's engine and options to
 * RunSdl, which builds the scene through the builder set in SetUp. The last test instead opens an
 * SdlApp and calls Step itself, feeding it SDL events, to see when frames run and when the loop
 * may sleep.
 */
#include "backends/sdl/SdlApp.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "backends/sdl/SdlHandles.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Log.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// The whole off-screen run: a scene whose lower half is a button that turns green when
// clicked, driven by a script.
class SdlAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without these variables SDL finds no X11 or Wayland display to open a window on.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        folder_ = fs::temp_directory_path() / ("quorvel-app-" + std::to_string(::getpid()));
        // The sprites folder may be empty but must exist, or the run ends with exit code 2.
        fs::create_directories(folder_ / "assets" / "sprites");
        options_.assetsFolder = folder_ / "assets";
        options_.width = 200;
        options_.height = 300;
        engine_.SetSceneBuilder([this] {
            LayoutRect lower;
            lower.anchorMin = {0, 0};
            lower.anchorMax = {1, 0.5f};
            lower.sizeDelta = {0, 0};
            ViewObject& button = engine_.Canvas().CreateChild("Button", lower);
            Image& image = button.AddComponent<Image>();
            image.color = {1, 0, 0, 1};
            Ref<Image> ref(image);
            // The handler runs long after this builder has returned, so it holds a Ref that it
            // checks before use, not a plain reference to the image.
            clicked_ = button.AddComponent<Button>().onClick.Subscribe([this, ref] {
                ++clicks_;
                if (ref) ref->color = {0, 1, 0, 1};
            });
        });
        Log::SetSink([this](LogLevel, std::string_view line) { log_.emplace_back(line); });
    }
    void TearDown() override {
        // The sink writes into this fixture's log, so it must be gone before the fixture is.
        Log::SetSink({});
        fs::remove_all(folder_);
    }

    int Run(const std::string& script) {
        ScriptParseResult parsed = ParseScript(script);
        EXPECT_EQ(parsed.error, "");
        options_.script = parsed.commands;
        return RunSdl(engine_, options_);
    }
    // Red, green and blue at a pixel of a PNG, counted from the top-left.
    std::array<int, 3> PixelOf(const fs::path& png, int x, int y) {
        SurfacePtr loaded(IMG_Load(png.c_str()));
        EXPECT_TRUE(loaded) << png;
        // No colour has negative parts, so a picture that failed to load cannot match an expected
        // one.
        if (!loaded) return {-1, -1, -1};
        SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
        const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }

    Engine engine_;
    SdlOptions options_;
    fs::path folder_;
    // Members are destroyed in reverse order, so declaring this after the engine ends the
    // subscription while the engine still exists.
    Subscription clicked_;
    int clicks_ = 0;
    std::vector<std::string> log_;
};

TEST_F(SdlAppTest, ScriptTapsTakesScreenshotsAndQuits) {
    fs::path before = folder_ / "before.png", after = folder_ / "after.png",
             never = folder_ / "never.png";
    // Script y counts from the top: 250 of 300 lies in the lower half, on the button. The last
    // screenshot comes after quit and so must not be written.
    int code = Run("frames 1\nscreenshot " + before.string() + "\ntap 100 250\nscreenshot " +
                   after.string() + "\nquit\nscreenshot " + never.string() + "\n");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(PixelOf(before, 100, 250), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(PixelOf(after, 100, 250), (std::array<int, 3>{0, 255, 0}));
    // The upper half shows the clear colour, not the button.
    EXPECT_NE(PixelOf(after, 100, 50), (std::array<int, 3>{0, 255, 0}));
    EXPECT_FALSE(fs::exists(never));
}

TEST_F(SdlAppTest, ScreenshotRunWritesTheLastOfItsFrames) {
    options_.screenshot = (folder_ / "shot.png").string();
    options_.frames = 3;
    EXPECT_EQ(Run("tap 100 200\n"), 0);
    EXPECT_EQ(engine_.frameCount, 4);
    // Green shows that the picture was taken after the tap had worked; y = 290 is near the bottom,
    // on the button.
    EXPECT_EQ(PixelOf(options_.screenshot, 10, 290), (std::array<int, 3>{0, 255, 0}));
}

TEST_F(SdlAppTest, BadInputEndsWithExitCodeTwoAndNamesTheProblem) {
    EXPECT_EQ(Run("screenshot /no/such/folder/x.png\n"), 2);
    ASSERT_FALSE(log_.empty());
    EXPECT_NE(log_.back().find("/no/such/folder/x.png"), std::string::npos);
    EXPECT_NE(log_.back().find("line 1"), std::string::npos);

    // Cleared so that the last line checked below can come only from the second run.
    log_.clear();
    fs::remove_all(folder_ / "assets" / "sprites");
    EXPECT_EQ(Run("frames 1\n"), 2);
    ASSERT_FALSE(log_.empty());
    EXPECT_NE(log_.back().find("sprites folder not found"), std::string::npos);
}

// Records, in every frame, whether W is held and whether it went down.
class KeyProbe : public Component {
public:
    // Each pair holds first whether the key is held, then whether it went down in that frame.
    std::vector<std::pair<bool, bool>> frames;
    void Update() override {
        frames.emplace_back(Input::GetKey(Key::W), Input::GetKeyDown(Key::W));
    }
};

// Sets both the scancode and the key symbol, so the event makes sense whichever of them is read.
// The repeat flag marks the events a keyboard sends while a key stays held.
void PushKey(Uint32 type, bool repeat) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = SDL_SCANCODE_W;
    event.key.keysym.sym = SDLK_w;
    event.key.repeat = repeat ? 1 : 0;
    SDL_PushEvent(&event);
}

// The window loop stepped by hand, as a browser's loop would, on SDL's dummy driver.
TEST_F(SdlAppTest, StepsRunFramesOnlyForEventsAndHoldKeysFromDownToUp) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    KeyProbe* probe = nullptr;
    // Replaces the fixture's scene; the probe stays null until the app has had the scene built.
    engine_.SetSceneBuilder([&] { probe = &engine_.Canvas().AddComponent<KeyProbe>(); });
    SdlApp app(engine_, options_);
    ASSERT_EQ(app.Open(), 0);
    // The first picture, then nothing moves: the loop may sleep until an event.
    SdlApp::StepResult step = app.Step();
    EXPECT_TRUE(step.running);
    EXPECT_FALSE(step.untilEvent);
    step = app.Step();
    EXPECT_TRUE(step.running);
    EXPECT_TRUE(step.untilEvent);
    // A negative wait means no time limit: only an event has to wake the loop.
    EXPECT_LT(step.waitSeconds, 0.0);
    ASSERT_NE(probe, nullptr);
    // Drops the frames from start-up, so that what follows is caused by the key events alone.
    probe->frames.clear();

    PushKey(SDL_KEYDOWN, false);
    app.Step();
    // The step before handled the event; this one finds nothing to do and must run no frame.
    EXPECT_TRUE(app.Step().untilEvent);
    PushKey(SDL_KEYDOWN, true);
    app.Step();
    PushKey(SDL_KEYUP, false);
    app.Step();
    EXPECT_TRUE(app.Step().untilEvent);
    using Frame = std::pair<bool, bool>;
    // Five steps but only three frames, one for each event. The repeat counts as going down again
    // while the key is held, hence the second {true, true}.
    EXPECT_EQ(probe->frames, (std::vector<Frame>{{true, true}, {true, true}, {false, false}}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // Closing the window ends the loop as a normal exit, with code 0.
    step = app.Step();
    EXPECT_FALSE(step.running);
    EXPECT_EQ(step.exitCode, 0);
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace quorvel
