// The block mode played with the keyboard in the real main scene: a number key or Tab picks a
// figure, which is held over the focused cell and follows the arrow keys with its ghost, and
// Enter places it.

#include <algorithm>

#include "BlocksModeFixture.h"
#include "KeyboardPlay.h"
#include "board/PlacementPreview.h"
#include "engine/Image.h"

namespace quorvel {
namespace {

class BlocksKeysTest : public BlocksModeFixture {
protected:
    std::vector<GridCoord> Ghost() {
        std::vector<GridCoord> cells = Game().placementPreview->Cells();
        std::sort(cells.begin(), cells.end(),
                  [](GridCoord a, GridCoord b) { return std::tie(a.x, a.y) < std::tie(b.x, b.y); });
        return cells;
    }
    // Whatever is drawn over the middle of the brick on `cell` after the brick itself and hides
    // it: a fill of half opacity or more (a ring's hole leaves the middle free).
    std::vector<DrawCommand> Hiding(GridCoord cell) {
        const Image& body = *Game().BrickAt(cell)->sprite;
        const ClipBox brick = ClipBox::Around(body.Object().GetWorldCorners());
        const Point2 middle = (brick.min + brick.max) * 0.5f;
        const auto& commands = driver.Draw().commands;
        auto it = std::find_if(commands.begin(), commands.end(), [&](const DrawCommand& c) {
            return c.color == body.color && ClipBox::Around(c.corners) == brick;
        });
        if (it == commands.end()) {
            ADD_FAILURE() << "the brick is not drawn";
            return {};
        }
        std::vector<DrawCommand> hiding;
        while (++it != commands.end()) {
            const ClipBox box = ClipBox::Around(it->corners);
            const bool ring = it->shape == ShapeKind::RoundedRectangleRing &&
                              it->thickness < std::min(it->size.x, it->size.y) / 2.0f;
            if (it->color.a >= 0.5f && box.Contains(middle) && !ring) hiding.push_back(*it);
        }
        return hiding;
    }
    // The bodies drawn in a figure's colour (its ghost's outlines are rings, its light shadows
    // fainter).
    long FigureBricksDrawn(ColorRgba figure) {
        const auto& drawn = driver.Draw().commands;
        return std::count_if(drawn.begin(), drawn.end(), [&](const DrawCommand& c) {
            return c.color == figure && c.shape == ShapeKind::RoundedRectangle;
        });
    }
    testing::KeyboardPlay keys{driver};
};

TEST_F(BlocksKeysTest, ANumberKeyPicksAFigureTheArrowsCarryItsGhostAndEnterPlacesIt) {
    // Figure 6 (#.. over ###) in slot 1, single bricks in the others.
    Save({}, {{6, 0.0f, 2}, {0, 0.0f, 1}, {0, 0.0f, 1}});
    Build();
    keys.CursorTo({3, 4});
    keys.Press(Key::Digit1);
    driver.RunSeconds(0.2);
    EXPECT_TRUE(Slot(0).IsHeld());
    EXPECT_EQ(Ghost(), (std::vector<GridCoord>{{3, 4}, {3, 5}, {4, 4}, {5, 4}}));
    keys.Press(Key::Right);
    EXPECT_EQ(Ghost(), (std::vector<GridCoord>{{4, 4}, {4, 5}, {5, 4}, {6, 4}}));
    keys.Press(Key::Enter);
    ASSERT_TRUE(player.WaitUntilReady());
    EXPECT_EQ(Live(), (Board{{{4, 4}, 2}, {{4, 5}, 2}, {{5, 4}, 2}, {{6, 4}, 2}}));
    EXPECT_TRUE(Slot(0).bricks.empty());
    EXPECT_EQ(Stored()->GetField(), Flat(Live()));
    EXPECT_EQ(State().Score(), 4);
}

// Held by the keys, the figure lies right on the cells it would take: it shows only as its
// ghost, a light shadow where it fits and its outline where it does not, so the brick it lies
// on stays in sight. Let go there, it is refused and goes back, drawn again; a finger's figure is
// drawn as ever.
TEST_F(BlocksKeysTest, TheHeldFigureShowsAsItsGhostFilledWhereItFitsOutlinedWhereNotHidingNoBrick) {
    Save({{{6, 4}, 4}}, {{6, 0.0f, 2}, {0, 0.0f, 1}, {0, 0.0f, 1}});
    Build();
    const PlacementPreview& preview = *Game().placementPreview;
    const ColorRgba figure = Slot(0).bricks.front()->sprite->color;
    keys.CursorTo({3, 4});
    keys.Press(Key::Digit1);
    driver.RunSeconds(0.3);
    EXPECT_EQ(Ghost(), (std::vector<GridCoord>{{3, 4}, {3, 5}, {4, 4}, {5, 4}}));
    EXPECT_EQ(preview.ShownLook(), PlacementPreview::Look::Fill);
    EXPECT_TRUE(Hiding({6, 4}).empty());
    // Its own bricks are not drawn over the ghost.
    EXPECT_EQ(FigureBricksDrawn(figure), 0);

    keys.Press(Key::Right);
    EXPECT_EQ(Ghost(), (std::vector<GridCoord>{{4, 4}, {4, 5}, {5, 4}, {6, 4}}));
    EXPECT_EQ(preview.ShownLook(), PlacementPreview::Look::Outline);
    const auto ghost = Game().fieldTransform->FindChild("PlacementGhost")->GetComponent<Image>();
    EXPECT_EQ(ghost->shape, ShapeKind::RoundedRectangleRing);
    EXPECT_EQ(ghost->color,
              (ColorRgba{figure.r, figure.g, figure.b, PlacementPreview::OutlineAlpha}));
    EXPECT_TRUE(Hiding({6, 4}).empty());

    keys.Press(Key::Enter);
    ASSERT_TRUE(player.WaitUntilReady());
    EXPECT_EQ(Live(), (Board{{{6, 4}, 4}}));
    EXPECT_EQ(Slot(0).bricks.size(), 4u);
    EXPECT_TRUE(preview.Cells().empty());
    EXPECT_EQ(FigureBricksDrawn(figure), 4);

    // Held by the keys again and put back by a press of the pointer, the figure is a finger's
    // to carry, drawn all the way.
    keys.Press(Key::Digit1);
    driver.RunSeconds(0.3);
    EXPECT_EQ(FigureBricksDrawn(figure), 0);
    driver.Tap({5, 5});
    EXPECT_FALSE(Slot(0).IsHeld());
    driver.RunSeconds(0.3);
    const Point2 from = player.PressPoint(0);
    driver.PointerDown(from);
    driver.PointerMove(player.ReleasePoint(0, player.CellCenter({2, 2})));
    driver.RunSeconds(0.3);
    EXPECT_TRUE(Slot(0).IsHeld());
    EXPECT_FALSE(Slot(0).HeldByKeys());
    EXPECT_EQ(FigureBricksDrawn(figure), 4);
    driver.PointerUp(player.ReleasePoint(0, player.CellCenter({2, 2})));
}

TEST_F(BlocksKeysTest, TabGoesThroughTheFiguresLeftAndTheSameNumberPutsOneBack) {
    Save({}, {{-1, 0.0f, 0}, {0, 0.0f, 1}, {1, 0.0f, 3}});
    Build();
    keys.CursorTo({0, 0});
    keys.Press(Key::Tab);
    EXPECT_TRUE(Slot(1).IsHeld());
    keys.Press(Key::Tab);
    EXPECT_FALSE(Slot(1).IsHeld());
    EXPECT_TRUE(Slot(2).IsHeld());
    keys.Press(Key::Tab);
    EXPECT_TRUE(Slot(1).IsHeld());
    keys.Press(Key::Digit2);
    EXPECT_FALSE(Slot(1).IsHeld());
    EXPECT_FALSE(Slot(2).IsHeld());
    // The slot that was used stays empty; nothing was placed.
    keys.Press(Key::Digit1);
    EXPECT_FALSE(Slot(0).IsHeld());
    driver.RunSeconds(0.3);
    EXPECT_TRUE(Live().empty());
    EXPECT_EQ(Slot(1).bricks.size(), 1u);
    EXPECT_EQ(Slot(2).bricks.size(), 2u);
}

}  // namespace
}  // namespace quorvel
