// The path modes played with the keyboard in the real main scene: Enter on a brick selects it,
// Enter on an empty cell moves it there along a free path, as the taps do.

#include <cmath>

#include "KeyboardPlay.h"
#include "PathModeFixture.h"
#include "app/MainScene.h"
#include "engine/FocusCursor.h"
#include "engine/Image.h"

namespace quorvel {
namespace {

class PathKeysTest : public PathModeFixture {
protected:
    // Enter on one cell, then on another, the cursor walked there with the arrow keys.
    void MoveWithKeys(GridCoord from, GridCoord to) {
        keys.CursorTo(from);
        keys.Press(Key::Enter);
        keys.CursorTo(to);
        keys.Press(Key::Space);
    }
    testing::KeyboardPlay keys{driver};
};

TEST_F(PathKeysTest, EnterSelectsABrickAndMovesItToAnEmptyCellWhereItMerges) {
    Save({{{1, 3}, 4}, {{2, 3}, 4}, {{3, 3}, 4}, {{0, 6}, 4}, {{6, 0}, 2}}, 30, 100);
    Build();
    keys.CursorTo({0, 6});
    keys.Press(Key::Enter);
    EXPECT_EQ(Game().currentBrick.Get(), BrickAt(0, 6));
    keys.CursorTo({0, 3});
    keys.Press(Key::Enter);
    ASSERT_TRUE(player.WaitUntilReady());
    EXPECT_EQ(Game().FieldNumbers(), Flat({{{0, 3}, 16}, {{6, 0}, 2}}));
    EXPECT_EQ(Stored()->GetField(), Game().FieldNumbers());
    EXPECT_EQ(Stored()->Score(), 46);
}

TEST_F(PathKeysTest, ACellNoPathReachesWarnsAndDropsTheSelection) {
    const Board board{{{0, 0}, 2}, {{0, 1}, 4}, {{1, 0}, 8}, {{4, 4}, 16}};
    Save(board, 10, 20);
    Build();
    const std::string stored = PrefStore::Current().GetString(id);
    MoveWithKeys({0, 0}, {5, 5});
    EXPECT_FALSE(Game().currentBrick);
    EXPECT_EQ(WarningAnimator().CurrentClip(), NoPathWarning::PlayTrigger);
    driver.RunSeconds(1.0);
    EXPECT_EQ(Game().FieldNumbers(), Flat(board));
    EXPECT_EQ(PrefStore::Current().GetString(id), stored);
}

using PathHexKeysTest = PathHexModeFixture;

TEST_F(PathHexKeysTest, TheCursorWalksTheShiftedColumnsAndTheMoveCrossesThem) {
    Save({{{1, 1}, 2}, {{1, 2}, 64}, {{1, 0}, 128}, {{0, 1}, 256}, {{2, 1}, 512}});
    Build();
    testing::KeyboardPlay keys{driver};
    NumberedBrick* brick = BrickAt(1, 1);
    keys.CursorTo({1, 1});
    keys.Press(Key::Enter);
    keys.CursorTo({2, 2});
    keys.Press(Key::Enter);
    EXPECT_EQ(BrickAt(2, 2), brick);
    EXPECT_EQ(At(1, 1), 0);
    ASSERT_TRUE(player.WaitUntilReady());
    EXPECT_EQ(Stored()->GetField(), Game().FieldNumbers());
}

// The outline follows the focused cell's hexagon, on a shifted column too: the light band along
// the inside of the hexagon's edges, the dark rim DarkRim beyond every edge; no box is shown.
TEST_F(PathHexKeysTest, TheCursorOutlinesTheHexagonOfTheFocusedCell) {
    Save({{{3, 2}, 8}, {{2, 2}, 16}});
    Build();
    testing::KeyboardPlay keys{driver};
    const ViewObject& cursor =
        *Scene::Layer(SceneLayer::Game).Parent()->FindChild(main_scene::Cursor);
    for (GridCoord cell : {GridCoord{3, 2}, GridCoord{2, 2}}) {
        SCOPED_TRACE(cell.x);
        keys.CursorTo(cell);
        ASSERT_TRUE(cursor.ActiveInHierarchy());
        std::vector<Image*> shown;
        cursor.GetComponentsInChildren(shown);
        ASSERT_EQ(shown.size(), 2u);
        const ClipBox hexagon =
            ClipBox::Around(BrickAt(cell.x, cell.y)->sprite->Object().GetWorldCorners());
        const float scale = (hexagon.max.x - hexagon.min.x) / Game().cellHexagon.x;
        const float rim = FocusCursor::DarkRim * scale;
        for (const Image* ring : shown) {
            EXPECT_EQ(ring->shape, ShapeKind::HexagonRing);
            EXPECT_FALSE(ring->raycastTarget);
            const ClipBox box = ClipBox::Around(ring->Object().GetWorldCorners());
            // A regular hexagon's side corners move out by 1 / sin 60° as far as its edges.
            const Point2 beyond = ring->Object().Name() == "Dark"
                                      ? Point2{rim * 2.0f / std::sqrt(3.0f), rim}
                                      : Point2{};
            EXPECT_NEAR(box.min.x, hexagon.min.x - beyond.x, 0.5f);
            EXPECT_NEAR(box.max.x, hexagon.max.x + beyond.x, 0.5f);
            EXPECT_NEAR(box.min.y, hexagon.min.y - beyond.y, 0.5f);
            EXPECT_NEAR(box.max.y, hexagon.max.y + beyond.y, 0.5f);
        }
    }
}

}  // namespace
}  // namespace quorvel
