// The tap-merge board in the main scene at every window shape a player may have: inside the
// window, clear of the bar, the scores and the carousel, and with cells a finger can hit.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "app/MainScene.h"
#include "app/ModeTable.h"
#include "app/players/TapPlayer.h"
#include "modes/tap/GameController_Get11.h"
#include "platform/PrefStore.h"
#include "platform/Scene.h"
#include "platform/headless/HeadlessDriver.h"
#include "progress/ProgressTesting.h"

namespace quorvel {
namespace {

// The size is in pixels, and the name becomes part of the test's name, so it may hold only letters
// and digits.
struct WindowCase {
    const char* name;
    Point2 size;

    friend void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }
};

// An upright rectangle with y growing upwards: min is the bottom left corner and max the top
// right.
struct Box {
    Point2 min, max;
};

// Corners 0 and 2 are diagonal opposites, which is enough for a rectangle that is not rotated.
Box WorldBox(const ViewObject& object) {
    const auto corners = object.GetWorldCorners();
    return {corners[0], corners[2]};
}

// The comparisons are strict, so boxes that only share an edge don't overlap: a board ending at y
// = 100 is clear of a bar starting at 100.
bool Overlap(const Box& a, const Box& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class TapLayoutTest : public ::testing::TestWithParam<WindowCase> {
protected:
    // The progress record must be in the store before the scene is loaded, since it makes the tap
    // mode owned and current.
    void SetUp() override {
        RegisterGameTemplates();
        PrefStore::Current().SetString(
            "UserProgress",
            R"({"coins":0,"purchasedItems":["Tap"],"purchaseInProgress":[],"currentGameId":"Tap"})");
    }
    // Built before SetUp runs and destroyed after the test body, so it outlives the driver and the
    // scene created there.
    testing::ScopedProgressStore store;
};

TEST_P(TapLayoutTest, TheBoardFitsTheWindowClearOfTheHudWithCellsAFingerCanHit) {
    const Point2 window = GetParam().size;
    HeadlessDriver driver(window);
    driver.GetEngine().SetSceneBuilder(BuildMainScene);
    driver.GetEngine().LoadScene();
    driver.RunFrames(3);
    TapPlayer player(driver);
    // Makes sure the boxes measured below belong to the tap board and not to another mode.
    ASSERT_EQ(player.Game().Object().Name(), "Tap");

    const ViewObject* plate = Scene::Find("FieldBackground");
    ASSERT_NE(plate, nullptr);
    const Box board = WorldBox(*plate);
    EXPECT_GE(board.min.x, 0.0f);
    EXPECT_GE(board.min.y, 0.0f);
    EXPECT_LE(board.max.x, window.x);
    EXPECT_LE(board.max.y, window.y);
    for (const char* name : {"Bar", "Score", "Best", "Navigation"}) {
        const ViewObject* hud = Scene::Find(name);
        ASSERT_NE(hud, nullptr) << name;
        EXPECT_FALSE(Overlap(board, WorldBox(*hud))) << "the board overlaps " << name;
    }
    // 48 dp: about a 22nd of the window's short side.
    const float finger = std::min(window.x, window.y) / 22.0f;
    // The limit scales with the window: 1080 by 1920 asks for cells of about 49 pixels, 1280 by
    // 720 for about 33. Width and height are checked separately, as a cell need not be square.
    const Point2 cell = player.Game().CellWorldSize();
    EXPECT_GE(cell.x, finger);
    EXPECT_GE(cell.y, finger);
}

// Portrait, landscape and near-square shapes, some with equal proportions at different sizes, such
// as 540 by 960 and 1080 by 1920.
INSTANTIATE_TEST_SUITE_P(
    Windows, TapLayoutTest,
    ::testing::Values(WindowCase{"Phone9By16", {540, 960}}, WindowCase{"Reference", {1080, 1920}},
                      WindowCase{"Phone19And5By9", {540, 1170}},
                      WindowCase{"Phone20By9", {1080, 2400}}, WindowCase{"Tablet4By3", {768, 1024}},
                      WindowCase{"Landscape", {1280, 720}},
                      WindowCase{"WideLandscape", {1920, 1080}}, WindowCase{"Tiny", {320, 480}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvel
