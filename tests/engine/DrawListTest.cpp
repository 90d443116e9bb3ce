/*
 * Checks what a tree of view objects becomes on screen: the draw commands it yields, in tree order
 * with alpha, clipping and tiling worked out, and the places layout groups give their children.
 * Each test builds a small tree, then draws or ticks once and compares positions worked out by
 * hand. Corners run from the lower left to the upper left, upper right and lower right. The last
 * test covers when the engine counts as busy.
 */
#include <gtest/gtest.h>

#include "backends/headless/HeadlessDriver.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/LayoutGroup.h"
#include "engine/RectMask.h"
#include "engine/Text.h"

namespace quorvel {
namespace {

TEST(DrawList, TreeOrderInheritedAlphaAndSkippedInactive) {
    HeadlessDriver driver({540, 960});
    ViewObject& panel =
        Instantiate({"Panel", LayoutRect::Stretch(), [](ViewObject& r) {
                         auto& bg = r.AddComponent<Image>();
                         bg.color = {0, 0, 1, 1};
                         // The group's alpha multiplies the colours of the panel and all below it:
                         // 1 * 0.5 = 0.5 for the background, 0.8 * 0.5 = 0.4 for the label two
                         // levels down.
                         r.groupAlpha = 0.5f;
                         ViewObject& brick = r.CreateChild(
                             "Brick", LayoutRect::Point({0, 0}, {100, 100}, {200, 200}));
                         auto& body = brick.AddComponent<Image>();
                         body.shape = ShapeKind::RoundedRectangle;
                         body.cornerRadius = 30;
                         ViewObject& label = brick.CreateChild("Label", LayoutRect::Stretch());
                         auto& text = label.AddComponent<Text>();
                         text.text = "64";
                         text.color = {1, 1, 1, 0.8f};
                         r.CreateChild("Hidden").AddComponent<Image>();
                         // The brick is child 0, so this is Hidden. Its image would otherwise be a
                         // fourth command.
                         r.Child(1).SetActive(false);
                     }});
    (void)panel;
    const DrawList& list = driver.Draw();
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(list.commands[0].kind, DrawCommand::Kind::Shape);
    EXPECT_FLOAT_EQ(list.commands[0].color.a, 0.5f);
    EXPECT_EQ(list.commands[1].shape, ShapeKind::RoundedRectangle);
    // Canvas scale 0.5: the brick's 200 units are 100 pixels, its pivot at (50, 50).
    EXPECT_FLOAT_EQ(list.commands[1].corners[0].x, 0.0f);
    EXPECT_FLOAT_EQ(list.commands[1].corners[2].x, 100.0f);
    // The size stays in canvas units while the corners are in pixels, so it reads 200 and not 100.
    EXPECT_FLOAT_EQ(list.commands[1].size.x, 200.0f);
    EXPECT_EQ(list.commands[2].kind, DrawCommand::Kind::Text);
    EXPECT_EQ(list.commands[2].text, "64");
    EXPECT_FLOAT_EQ(list.commands[2].color.a, 0.4f);
}

// Canvas scale 1: a 400 × 400 board at (100, 100) masks its bricks, grown by 10 units; a nested
// mask narrows the clip; what lies wholly outside is not sent; a sibling outside is not clipped.
TEST(DrawList, MasksClipTheirSubtreeAndDropWhatLiesOutside) {
    HeadlessDriver driver;
    Instantiate({"Root", LayoutRect::Stretch(), [](ViewObject& r) {
                     ViewObject& board =
                         r.CreateChild("Board", LayoutRect::Point({0, 0}, {300, 300}, {400, 400}));
                     board.AddComponent<Image>();
                     // The board spans 100 to 500 both ways, so its clip is 90 to 510. The clip
                     // applies to the board's own image too.
                     board.AddComponent<RectMask>().extend = 10;
                     ViewObject& entering = board.CreateChild(
                         "Entering", LayoutRect::Point({0, 1}, {100, 50}, {100, 100}));
                     // Anchored to the board's upper left corner at (100, 500), it spans 500 to
                     // 600 in height. Only the lowest 10 units lie inside the clip, which is
                     // enough for it to be sent.
                     entering.AddComponent<Image>();
                     ViewObject& waiting = board.CreateChild(
                         "Waiting", LayoutRect::Point({0, 1}, {100, 300}, {100, 100}));
                     // Its lower edge is at 750, well above the clip's 510, so no command is made.
                     waiting.AddComponent<Image>();
                     ViewObject& inner = board.CreateChild(
                         "Inner", LayoutRect::Point({0, 0}, {100, 100}, {100, 100}));
                     // This one has a mask but no image: it sends nothing itself and only narrows
                     // the clip for its child, to its own 150 to 250 both ways.
                     inner.AddComponent<RectMask>();
                     inner.CreateChild("Wide", LayoutRect::Point({0.5f, 0.5f}, {}, {300, 50}))
                         .AddComponent<Text>()
                         .text = "12";
                     r.CreateChild("Outside", LayoutRect::Point({0, 0}, {900, 900}, {100, 100}))
                         .AddComponent<Image>();
                 }});
    const auto& commands = driver.Draw().commands;
    ASSERT_EQ(commands.size(), 4u);  // board, entering brick, text, outside; not the waiting one
    const ClipBox board{{90, 90}, {510, 510}};
    EXPECT_EQ(commands[0].clip, board);
    EXPECT_EQ(commands[1].clip, board);
    // Clipping leaves the corners alone; cutting to the clip is left to whoever draws the list.
    EXPECT_FLOAT_EQ(commands[1].corners[2].y, 600.0f);  // it runs past the top; the clip cuts it
    EXPECT_EQ(commands[2].text, "12");
    EXPECT_EQ(commands[2].clip, (ClipBox{{150, 150}, {250, 250}}));
    EXPECT_FALSE(commands[3].clip.has_value());
}

TEST(DrawList, ATiledSpriteRepeatsFromTheUpperLeftCorner) {
    HeadlessDriver driver;
    Instantiate({"Pattern", LayoutRect::Point({0, 0}, {500, 250}, {1000, 500}), [](ViewObject& r) {
                     auto& image = r.AddComponent<Image>();
                     image.sprite = "tile";
                     image.tileSize = {300, 200};
                 }});
    const auto& commands = driver.Draw().commands;
    // 1000 / 300 and 500 / 200 are both rounded up, giving 4 and 3.
    ASSERT_EQ(commands.size(), 12u);  // 4 columns (the last runs past the edge) × 3 rows
    EXPECT_FLOAT_EQ(commands[0].corners[1].x, 0.0f);    // upper-left of the first tile ...
    EXPECT_FLOAT_EQ(commands[0].corners[1].y, 500.0f);  // ... is the rectangle's
    EXPECT_FLOAT_EQ(commands[0].corners[2].x, 300.0f);
    EXPECT_FLOAT_EQ(commands[0].corners[0].y, 300.0f);
    // The last tile keeps its full width: the fourth column runs from 900 to 1200 although the
    // rectangle ends at 1000.
    EXPECT_FLOAT_EQ(commands[11].corners[2].x, 1200.0f);
    for (auto& c : commands) EXPECT_EQ(c.sprite, "tile");
}

TEST(LayoutGroups, HorizontalRowAndGridPlaceActiveChildren) {
    HeadlessDriver driver;
    ViewObject& row =
        Instantiate({"Row", LayoutRect::Point({0.5f, 0.5f}, {}, {1000, 100}),
                     [](ViewObject& r) { r.AddComponent<HorizontalLayoutGroup>().spacing = 20; }});
    for (int i = 0; i < 3; ++i) row.CreateChild("Cell", LayoutRect::Point({0, 0}, {}, {100, 100}));
    // A hidden cell must give up its place and its gap. If it still counted, the row would be 340
    // wide and the outer cells would stand at 420 and 660.
    row.Child(1).SetActive(false);
    // Groups place their children during a tick, so positions are read only after one.
    driver.Tick();
    // Two active cells of 100 with a gap of 20, centred on x = 540.
    EXPECT_FLOAT_EQ(row.Child(0).Position().x, 480.0f);
    // The row is 220 wide and starts at 430, so the third child takes the second place, centred at
    // 430 + 120 + 50 = 600.
    EXPECT_FLOAT_EQ(row.Child(2).Position().x, 600.0f);

    ViewObject& grid =
        Instantiate({"Grid", LayoutRect::Point({0.5f, 0.5f}, {}, {1000, 1000}), [](ViewObject& r) {
                         auto& g = r.AddComponent<GridLayoutGroup>();
                         g.cellSize = {200, 100};
                         g.spacing = {10, 10};
                         g.columns = 2;
                     }});
    // Three tiles in two columns leave the second row half filled; Child(2) is the first tile of
    // that row.
    for (int i = 0; i < 3; ++i) grid.CreateChild("Tile");
    driver.Tick();
    // Two rows of 100 with a gap of 10 (210 high), two columns of 200 (410 wide), from the top.
    EXPECT_FLOAT_EQ(grid.Child(0).Position().x, 540.0f - 105.0f);
    // The top edge is at 960 + 105, and the first row's centre lies half a cell, 50, below it.
    EXPECT_FLOAT_EQ(grid.Child(0).Position().y, 960.0f + 55.0f);
    EXPECT_FLOAT_EQ(grid.Child(2).Position().y, 960.0f - 55.0f);
    // The tiles were created without a size, so the group must have set it from cellSize.
    EXPECT_FLOAT_EQ(grid.Child(2).RectSize().x, 200.0f);
}

TEST(EngineIdle, NothingPendingMeansNotBusy) {
    HeadlessDriver driver;
    Instantiate({"Static", LayoutRect::Stretch(), [](ViewObject& r) { r.AddComponent<Image>(); }});
    EXPECT_TRUE(driver.GetEngine().IsBusy());  // its Start is pending
    driver.Tick();
    EXPECT_FALSE(driver.GetEngine().IsBusy());
    // Input waiting to be handled counts as work: were the engine idle here, the press could stay
    // unnoticed.
    driver.GetEngine().GetInput().QueuePointerDown({1, 1});
    EXPECT_TRUE(driver.GetEngine().IsBusy());
}

}  // namespace
}  // namespace quorvel
