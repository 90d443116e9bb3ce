// The rings board and its piece in the main scene's portrait column at every window shape:
// inside the window, clear of the bar, the scores and the carousel, and large enough to touch.

#include "RingsModeFixture.h"

namespace quorvel {
namespace {

// The test loads the main scene in a window of the given size, turns the board, the dock, the
// piece's touch area and the surrounding controls into axis-aligned boxes, and compares those. The
// boxes are meaningful only after the scene has loaded and ticked once. Everything goes through
// `sized` and `sizedPlayer`, because the fixture's own driver keeps its default window.
struct Box {
    Point2 min, max;
    bool Inside(const Box& outer) const {
        return min.x >= outer.min.x - 0.5f && min.y >= outer.min.y - 0.5f &&
               max.x <= outer.max.x + 0.5f && max.y <= outer.max.y + 0.5f;
    }
    // The comparisons are strict, so boxes that merely share an edge do not overlap.
    bool Overlaps(const Box& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y &&
               other.min.y < max.y;
    }
};

// Opposite corners 0 and 2 serve as minimum and maximum, which holds for objects that are not
// rotated.
Box WorldBox(const ViewObject& object) {
    const auto corners = object.GetWorldCorners();
    return {corners[0], corners[2]};
}

class RingsLayoutTest : public RingsModeFixture, public ::testing::WithParamInterface<Point2> {
protected:
    HeadlessDriver sized{GetParam()};
    RingsPlayer sizedPlayer{sized};
};

TEST_P(RingsLayoutTest, BoardAndPieceFitTheColumnAndThePieceIsLargeEnoughToTouch) {
    const Point2 window = GetParam();
    // SetUp gave the scene builder to the fixture's driver only, so this second engine needs its
    // own.
    sized.GetEngine().SetSceneBuilder(BuildMainScene);
    testing::ResetUserProgress();
    sized.GetEngine().LoadScene();
    sized.Tick();
    GameController_Rings& game = sizedPlayer.Game();
    const Box screen{{0, 0}, window};
    const Box board = WorldBox(*game.Object().FindChild("FieldBackground"));
    const Box dock = WorldBox(*game.Object().FindChild("Dock"));
    const Box piece = WorldBox(*sizedPlayer.Piece()->Object().FindChild("Hit"));
    for (const Box* box : {&board, &dock, &piece}) EXPECT_TRUE(box->Inside(screen));
    EXPECT_FALSE(board.Overlaps(dock));
    for (const char* hud :
         {"Bar", "Score", "Best", main_scene::Previous, main_scene::Next, "PageDots"}) {
        SCOPED_TRACE(hud);
        const Box other = WorldBox(*Scene::Find(hud));
        EXPECT_FALSE(board.Overlaps(other));
        EXPECT_FALSE(dock.Overlaps(other));
    }
    // 48 dp: a 22nd of the short side of a phone's window.
    const float touch = std::min(window.x, window.y) / 22.0f;
    // In the 540 × 960 window the limit is 540 / 22, about 24.5 pixels; in 1280 × 720 the height
    // decides, giving about 32.7.
    EXPECT_GE(piece.max.x - piece.min.x, touch);
    EXPECT_GE(piece.max.y - piece.min.y, touch);
}

INSTANTIATE_TEST_SUITE_P(Windows, RingsLayoutTest,
                         ::testing::Values(Point2{540, 960}, Point2{1080, 1920}, Point2{540, 1170},
                                           Point2{1280, 720}),
                         [](const auto& info) {
                             // Test names may not hold punctuation or spaces, so the sizes are cut
                             // to integers and joined by a letter, as in 540x960.
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
}  // namespace quorvel
