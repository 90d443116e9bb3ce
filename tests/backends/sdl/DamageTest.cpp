/*
 * Checks which screen pixels a draw command may touch, and how many such rectangles are merged
 * into a few to redraw. Commands use a world with y pointing up, while the resulting SDL
 * rectangles count rows down from the top, so expected rows are written as Height minus a world y.
 * Where a margin may vary, a test brackets the result between a smallest and a largest rectangle
 * instead of fixing it.
 */
#include "backends/sdl/Damage.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

constexpr int Height = 400;

// The corners go round the rectangle in order, and the colour is opaque because a fully clear
// command reaches nothing.
DrawCommand Box(Point2 min, Point2 max) {
    DrawCommand c;
    c.corners = {min, Point2{min.x, max.y}, max, Point2{max.x, min.y}};
    c.size = max - min;
    c.color = {1, 1, 1, 1};
    return c;
}

// The overlap equals `inner` only when nothing of it sticks out; an empty `inner` gives false, as
// SDL reports no intersection.
bool Inside(const SDL_Rect& outer, const SDL_Rect& inner) {
    SDL_Rect both{};
    return SDL_IntersectRect(&outer, &inner, &both) && SDL_RectEquals(&both, &inner);
}

// Overlapping parts count once per rectangle, and widening before the product avoids int overflow.
long long Area(const std::vector<SDL_Rect>& rects) {
    long long area = 0;
    for (const SDL_Rect& r : rects) area += static_cast<long long>(r.w) * r.h;
    return area;
}

TEST(Damage, ACommandReachesItsBoxAndARimRoundItWithinItsClip) {
    // World y up, 400 high: (10.5, 20.25)-(60, 80) is rows 320 to 380 from the top.
    const DrawCommand box = Box({10.5f, 20.25f}, {60, 80});
    const SDL_Rect reach = Reach(box, Height);
    EXPECT_TRUE(Inside(reach, {10, 320, 51, 60}));
    // At most 3 columns and 4 rows of rim are allowed on each side.
    EXPECT_TRUE(Inside({7, 316, 57, 68}, reach));

    DrawCommand clipped = box;
    // The clip's top, 400 - 50.5 = 349.5, rounds out to row 349. The bottom is the box's own:
    // 379.75 rounds to 380, and a rim of 2 makes 382.
    clipped.clip = ClipBox{{30, 0}, {200, 50.5f}};
    const SDL_Rect cut = Reach(clipped, Height);
    EXPECT_EQ(cut.x, 30);
    EXPECT_EQ(cut.y + cut.h, Height - 18);
    EXPECT_EQ(cut.y, Height - 51);

    clipped.clip = ClipBox{{100, 100}, {200, 200}};
    const SDL_Rect outside = Reach(clipped, Height);
    EXPECT_TRUE(SDL_RectEmpty(&outside));
    DrawCommand clear = box;
    clear.color.a = 0.0f;
    const SDL_Rect none = Reach(clear, Height);
    EXPECT_TRUE(SDL_RectEmpty(&none));
}

TEST(Damage, AnOverTallLineOfTextReachesAboveAndBelowItsRectangle) {
    DrawCommand text = Box({0, 100}, {200, 120});
    text.kind = DrawCommand::Kind::Text;
    text.text = "Big";
    text.fontSize = 40;  // twice the rectangle's height
    // The line is 20 taller than its rectangle, and the reach must go at least that far past both
    // edges: rows 260 to 320 for a rectangle at 280 to 300.
    const SDL_Rect reach = Reach(text, Height);
    EXPECT_LE(reach.y, Height - 120 - 20);
    EXPECT_GE(reach.y + reach.h, Height - 100 + 20);
    text.fontSize = 10;
    EXPECT_TRUE(Inside({-3, Height - 123, 206, 26}, Reach(text, Height)));
}

TEST(Damage, RectanglesCheaperDrawnAsOneJoinAndOthersStayApart) {
    const SDL_Rect bounds{0, 0, 400, 400};
    struct Case {
        const char* what;
        std::vector<SDL_Rect> in;
        size_t count;
    };
    // In the chain, the first three boxes lie far apart and the last two bridge them, so merging
    // must go on after a join. The cross covers at most 8,000 pixels, but its union would be
    // 160,000.
    const Case cases[] = {
        {"nothing", {}, 0},
        {"overlapping", {{10, 10, 20, 20}, {25, 25, 20, 20}}, 1},
        {"a few pixels apart", {{10, 10, 20, 20}, {33, 10, 20, 20}}, 1},
        {"far apart", {{10, 10, 20, 20}, {200, 200, 20, 20}}, 2},
        {"a chain that joins step by step",
         {{0, 0, 10, 10}, {100, 0, 10, 10}, {50, 0, 10, 10}, {14, 0, 40, 10}, {55, 0, 50, 10}},
         1},
        {"outside the screen", {{-50, -50, 20, 20}, {390, 390, 50, 50}}, 1},
        {"a cross, whose union would be most of the screen",
         {{0, 100, 400, 10}, {195, 0, 10, 400}},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<SDL_Rect> out = GatherDamage(c.in, bounds);
        EXPECT_EQ(out.size(), c.count);
        // Every pixel of the input that is on screen is in the output.
        for (const SDL_Rect& r : c.in) {
            SDL_Rect on{};
            if (!SDL_IntersectRect(&r, &bounds, &on)) continue;
            bool covered = false;
            // One output rectangle must hold the whole visible part; coverage pieced together from
            // several does not count.
            for (const SDL_Rect& o : out) covered = covered || Inside(o, on);
            EXPECT_TRUE(covered);
        }
    }
}

TEST(Damage, ManyRectanglesBecomeAFewAndMostOfTheScreenIsTheScreen) {
    const SDL_Rect bounds{0, 0, 2000, 2000};
    std::vector<SDL_Rect> dots;
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y) dots.push_back({x * 200, y * 200, 40, 40});
    const std::vector<SDL_Rect> few = GatherDamage(dots, bounds, 6);
    EXPECT_LE(few.size(), 6u);
    // One box round all the dots would be 1840 by 1840, over half the screen, so this also rules
    // out joining everything.
    EXPECT_LT(Area(few), 2000 * 2000 / 2);
    for (const SDL_Rect& dot : dots) {
        bool covered = false;
        for (const SDL_Rect& r : few) covered = covered || Inside(r, dot);
        EXPECT_TRUE(covered);
    }
    // The two bands cover 3,000,000 of 4,000,000 pixels, so the whole screen is expected despite
    // the gap between them.
    const std::vector<SDL_Rect> most =
        GatherDamage({{0, 0, 2000, 750}, {0, 1250, 2000, 750}}, bounds);
    ASSERT_EQ(most.size(), 1u);
    EXPECT_TRUE(SDL_RectEquals(&most[0], &bounds));
}

}  // namespace
}  // namespace quorvel
