// What the falling-brick mode looks like and how the desktop drives it: its place in the main
// scene at every window shape, and an input script played through the desktop loop reaching the
// mode through its real input sources.

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "FallingModeFixture.h"
#include "TestSupport.h"
#include "backends/sdl/Script.h"
#include "backends/sdl/SdlApp.h"
#include "engine/AdvertisingService.h"
#include "engine/Engine.h"
#include "modes/falling/PointerInputController.h"
#include "services/HouseAdvertisingService.h"

namespace quorvel {
namespace {

struct Rect {
    const char* name;
    Point2 min, max;
};

Rect WorldRect(const char* name, const ViewObject& object) {
    const auto corners = object.GetWorldCorners();
    return {name, corners[0], corners[2]};
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class FallingLayoutTest : public FallingModeFixture,
                          public ::testing::WithParamInterface<Point2> {};

// The board, the preview and the swipe area stay inside the window, clear of the bar, the scores
// and the carousel and of one another, and what a finger touches is at least 48 dp.
TEST_P(FallingLayoutTest, ThePiecesFitTheWindowAndClearTheHud) {
    const Point2 screen = GetParam();
    // With the banner up, as the main scene's own layout test has it.
    HouseAdsSettings ads = HouseAdsSettings::Load();
    ads.readyDelaySeconds = 0.2f;
    AdvertisingService::Install(std::make_unique<HouseAdvertisingService>(ads));
    Play({{{2, 6}, 4}}, {2, 6}, 8, screen);
    driver.RunSeconds(0.5);
    ViewObject& game = Game().Object();
    const std::vector<Rect> pieces = {WorldRect("board", *game.FindChild("FieldBackground")),
                                      WorldRect("preview", *game.FindChild("NextPanel")),
                                      WorldRect("swipe area", *game.FindChild("SwipeArea"))};
    const std::vector<Rect> hud = {
        WorldRect("bar", *Scene::Find("Bar")), WorldRect("score", *Scene::Find("Score")),
        WorldRect("best", *Scene::Find("Best")), WorldRect("carousel", *Scene::Find("Navigation"))};
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Rect& piece = pieces[i];
        SCOPED_TRACE(piece.name);
        EXPECT_GE(piece.min.x, 0.0f);
        EXPECT_GE(piece.min.y, 0.0f);
        EXPECT_LE(piece.max.x, screen.x);
        EXPECT_LE(piece.max.y, screen.y);
        for (const Rect& other : hud) EXPECT_FALSE(Overlap(piece, other)) << other.name;
        for (size_t j = i + 1; j < pieces.size(); ++j)
            EXPECT_FALSE(Overlap(piece, pieces[j])) << pieces[j].name;
    }
    // 48 dp: about 1/22 of a phone's short side, and 110 layout units.
    const float target =
        std::max(std::min(screen.x, screen.y) / 22.0f, 110.0f * driver.GetEngine().CanvasScale());
    EXPECT_GE(Game().CellWorldSize().x, target);
    EXPECT_GE(pieces[2].max.y - pieces[2].min.y, target);
}

INSTANTIATE_TEST_SUITE_P(Windows, FallingLayoutTest,
                         ::testing::Values(Point2{540, 960}, Point2{1080, 1920}, Point2{360, 640},
                                           Point2{540, 1170}, Point2{540, 1200}, Point2{1440, 3200},
                                           Point2{768, 1024}, Point2{1024, 768}, Point2{1280, 720},
                                           Point2{1920, 1080}, Point2{320, 480}),
                         testing::WindowName);

using FallingScriptTest = FallingModeFixture;

// A key, a drag on the swipe area and a tap on a strip, in a script played by the desktop loop
// off-screen, as `quorvel --script` plays it.
TEST_F(FallingScriptTest, KeyDragTapAndScreenshotCommandsReachTheMode) {
    constexpr int Width = 540, Height = 960;
    const Board board = {{{2, 6}, 4}, {{0, 0}, 2}, {{4, 0}, 8}};
    // Where things are on this window, from the same scene in the headless back end.
    Play(board, {2, 6}, 16, {Width, Height});
    auto pixel = [](Point2 world) {
        return std::to_string(std::lround(world.x)) + " " +
               std::to_string(std::lround(Height - world.y));
    };
    const Point2 swipe = player.SwipePoint();
    const float threshold = player.MovePixels();
    const Point2 strip = Game().CellWorldCenter({0, 3});
    // The script plays on an engine of its own; this one's scene goes first, so that the
    // script's scene is the only one.
    driver.GetEngine().SetSceneBuilder({});
    driver.GetEngine().LoadScene();

    const std::filesystem::path shot =
        std::filesystem::temp_directory_path() /
        ("quorvel-falling-script-" + std::to_string(::getpid()) + ".png");
    const std::string script =
        "frames 2\nkey LEFT\nframes 2\n"
        "drag " +
        pixel(swipe) + " " + pixel(swipe + Point2{threshold * 2.5f, 0.0f}) + " 0.3\n" +
        "frames 2\ntap " + pixel(strip) + "\nwait 1\nscreenshot " + shot.string() + "\n";
    ScriptParseResult parsed = ParseScript(script);
    ASSERT_EQ(parsed.error, "");

    Save(board, {2, 6}, 16);
    testing::ResetUserProgress();
    ThemeController::ResetForTests();
    {
        Engine engine;
        engine.SetSceneBuilder(BuildMainScene);
        SdlOptions options;
        options.assetsFolder = std::string(QUORVEL_SOURCE_DIR) + "/assets";
        options.width = Width;
        options.height = Height;
        options.script = parsed.commands;
        options.screenshot = shot.string();
        ASSERT_EQ(RunSdl(engine, options), 0);

        // The key moved the brick to column 1, the drag two columns on to 3, and the tap took
        // it to column 0 and dropped it on the 2 there; the preview's 16 came in next.
        auto stored = Stored();
        EXPECT_EQ(stored->GetField()[GameState::FieldIndex({0, 1}, Rows)], 4);
        EXPECT_EQ(stored->GetField()[GameState::FieldIndex({2, 6}, Rows)], 16);
        EXPECT_EQ(stored->CurrentBrick(), (GridCoord{2, 6}));
    }
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    std::filesystem::remove(shot);
}

}  // namespace
}  // namespace quorvel
