// Both boards in the main scene at the window shapes the game meets, beyond what the main
// scene's layout test checks of every mode: every cell is a target a finger can hit (48 dp, a
// 22nd of the window's short side) and lies inside the window, and the preview's bricks stand
// inside their plate.

#include <gtest/gtest.h>

#include <string>

#include "app/MainScene.h"
#include "app/ModeTable.h"
#include "backends/headless/HeadlessDriver.h"
#include "engine/ViewObject.h"
#include "modes/path/GameController.h"
#include "players/ModePlayer.h"
#include "progress/ProgressTesting.h"
#include "progress/UserProgress.h"

namespace quorvel {
namespace {

struct Box {
    Point2 min, max;

    static Box Of(const ViewObject& object) {
        const auto corners = object.GetWorldCorners();
        return {corners[0], corners[2]};
    }
    bool Inside(Point2 size) const {
        return min.x >= -0.5f && min.y >= -0.5f && max.x <= size.x + 0.5f && max.y <= size.y + 0.5f;
    }
    bool Overlaps(const Box& o) const {
        return min.x < o.max.x - 0.5f && o.min.x < max.x - 0.5f && min.y < o.max.y - 0.5f &&
               o.min.y < max.y - 0.5f;
    }
};

struct Shape {
    const char* mode;
    Point2 window;
};

class PathLayoutTest : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override { RegisterGameTemplates(); }
    testing::ScopedProgressStore store;
};

TEST_P(PathLayoutTest, CellsAreTargetsAFingerCanHitAndThePreviewStandsInItsPlate) {
    const Shape shape = GetParam();
    UserProgress::Current().SetCurrentGameId(shape.mode);
    UserProgress::Current().OnItemPurchased(shape.mode);
    HeadlessDriver driver(shape.window);
    driver.GetEngine().SetSceneBuilder(BuildMainScene);
    driver.GetEngine().LoadScene();
    driver.RunFrames(30);
    auto& game = dynamic_cast<GameController&>(ModePlayer::CurrentGame());
    ASSERT_EQ(game.Object().Name(), shape.mode);

    const Box preview = Box::Of(*game.Object().FindChild("NextPlate"));
    // Every cell and the bricks on it take the taps over the cell's whole share.
    const float finger = std::min(shape.window.x, shape.window.y) / 22.0f;
    ViewObject& field = *game.fieldTransform;
    ASSERT_GT(field.ChildCount(), 0u);
    for (size_t i = 0; i < field.ChildCount(); ++i) {
        const Box cell = Box::Of(field.Child(i));
        EXPECT_GE(cell.max.x - cell.min.x, finger) << i;
        EXPECT_GE(cell.max.y - cell.min.y, finger) << i;
        EXPECT_TRUE(cell.Inside(shape.window)) << i;
    }
    // The preview's bricks stand inside its plate, clear of one another.
    ViewObject& row = *game.nextBricksParent;
    ASSERT_EQ(row.ChildCount(), 3u);
    for (size_t i = 0; i < row.ChildCount(); ++i) {
        const Box brick = Box::Of(*row.Child(i).FindChild("Image"));
        EXPECT_GE(brick.min.x, preview.min.x) << i;
        EXPECT_LE(brick.max.x, preview.max.x) << i;
        EXPECT_GE(brick.min.y, preview.min.y) << i;
        EXPECT_LE(brick.max.y, preview.max.y) << i;
        if (i == 0) continue;
        EXPECT_FALSE(brick.Overlaps(Box::Of(*row.Child(i - 1).FindChild("Image")))) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, PathLayoutTest,
                         ::testing::Values(Shape{"Path", {540, 960}}, Shape{"Path", {1080, 1920}},
                                           Shape{"Path", {540, 1170}}, Shape{"Path", {1280, 720}},
                                           Shape{"PathHex", {540, 960}},
                                           Shape{"PathHex", {1080, 1920}},
                                           Shape{"PathHex", {540, 1170}},
                                           Shape{"PathHex", {1280, 720}}),
                         [](const auto& info) {
                             return std::string(info.param.mode) + "_" +
                                    std::to_string(static_cast<int>(info.param.window.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.window.y));
                         });

}  // namespace
}  // namespace quorvel
