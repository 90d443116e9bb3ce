// Lines through real drops: what completes, what it scores, what it clears, the colours that
// come into play with the score, and the line effect laid across each completed line.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "RingsModeFixture.h"
#include "engine/Image.h"

namespace quorvel {
namespace {

// Each test saves a board that one drop will complete, or nearly so, and makes that drop through
// the player. Score, cleared rings and colour count are already final when DropOn returns, whereas
// the line effect and the next piece appear only as time runs on. That is why the tests check the
// board first and advance the driver afterwards. Two tables drive the scoring and the effect
// tests, and the tests between them cover the pause and the colour thresholds.
struct LineCase {
    const char* name;
    RingsModeFixture::Board board;
    RingStates piece;
    GridCoord target;
    int points;
    // The board after the drop.
    RingsModeFixture::Board after;
};

// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class RingsScoringTest : public RingsModeFixture, public ::testing::WithParamInterface<LineCase> {};

TEST_P(RingsScoringTest, ADropScoresItsLinesAndClearsThem) {
    const LineCase& c = GetParam();
    // The score starts at 10 rather than 0, so a drop that replaced the score instead of adding to
    // it would fail.
    Save(c.board, c.piece, 10, 3, 10);
    Build();
    player.DropOn(c.target);
    EXPECT_EQ(State().Score(), 10 + c.points);
    EXPECT_EQ(Stored()->Score(), 10 + c.points);
    EXPECT_EQ(player.LiveBoard(), Flat(c.after));
    // The stored rings are lists, so they are turned into RingStates first; both boards then pass
    // through the same flattening and compare cell by cell.
    EXPECT_EQ(RingsPlayer::Flatten([this] {
                  std::vector<RingStates> cells;
                  for (auto& cell : Stored()->GetRings())
                      cells.push_back({cell->State[0], cell->State[1], cell->State[2]});
                  return cells;
              }()),
              Flat(c.after));
    ASSERT_TRUE(player.WaitUntilReady());
}

constexpr int R = Red, Y = Yellow, B = Blue;

// For each colour the points are its distinct rings in completed lines times the number of those
// lines. Five reds in a row and a column give 5 × 2 = 10, the shared corner counting once; seven
// reds in three lines give 21. Two colours in one row are scored apart, 3 + 3 = 6. Only rings of
// the completing colour are cleared, so the blue ring at (0, 1) stays in the corner case.
INSTANTIATE_TEST_SUITE_P(
    Drops, RingsScoringTest,
    ::testing::Values(
        LineCase{"RowOfThreeReds",
                 {{{0, 0}, {R, E, E}}, {{1, 0}, {E, E, R}}, {{2, 1}, {Y, E, E}}},
                 {E, R, E},
                 {2, 0},
                 3,
                 {{{2, 1}, {Y, E, E}}}},
        LineCase{
            "RowAndColumnThroughASharedCornerFiveReds",
            {{{1, 0}, {R, E, E}}, {{2, 0}, {E, R, E}}, {{0, 1}, {R, B, E}}, {{0, 2}, {E, E, R}}},
            {R, E, E},
            {0, 0},
            10,
            {{{0, 1}, {E, B, E}}}},
        LineCase{"AColourTheFirstCellHoldsTwiceCountsItsRingsOnce",
                 {{{0, 0}, {Y, Y, E}}, {{0, 1}, {Y, E, E}}},
                 {E, E, Y},
                 {0, 2},
                 4,
                 {}},
        LineCase{"TwoColoursCompletingOneRow",
                 {{{0, 0}, {R, B, E}}, {{1, 0}, {B, E, R}}},
                 {R, B, E},
                 {2, 0},
                 6,
                 {}},
        LineCase{"Diagonal", {{{0, 0}, {B, E, E}}, {{1, 1}, {E, B, E}}}, {E, E, B}, {2, 2}, 3, {}},
        LineCase{"AntiDiagonal",
                 {{{0, 2}, {Y, R, E}}, {{1, 1}, {E, Y, E}}},
                 {E, E, Y},
                 {2, 0},
                 3,
                 {{{0, 2}, {E, R, E}}}},
        LineCase{"ThreeLinesThroughTheCentre",
                 {{{0, 0}, {R, E, E}},
                  {{2, 2}, {R, E, E}},
                  {{0, 1}, {R, E, E}},
                  {{2, 1}, {R, E, E}},
                  {{1, 0}, {R, E, E}},
                  {{1, 2}, {R, E, E}}},
                 {E, R, E},
                 {1, 1},
                 21,
                 {}},
        // A row already red throughout (a state only a save can hold): the red cell the drop
        // makes clears red from the board first, so no line is left to judge.
        LineCase{"AColourMergeClearsBeforeLinesAreJudged",
                 {{{0, 0}, {R, E, E}}, {{1, 0}, {E, E, R}}, {{2, 0}, {R, R, E}}},
                 {E, E, R},
                 {2, 0},
                 0,
                 {}},
        LineCase{"NothingCompletes",
                 {{{0, 0}, {R, E, E}}, {{1, 0}, {E, Y, E}}},
                 {E, E, R},
                 {2, 0},
                 0,
                 {{{0, 0}, {R, E, E}}, {{1, 0}, {E, Y, E}}, {{2, 0}, {E, E, R}}}}),
    [](const auto& info) { return std::string(info.param.name); });

using RingsLinesTest = RingsModeFixture;

TEST_F(RingsLinesTest, NoPieceIsOfferedWhileLinesShowAndInputThenChangesNothing) {
    Save({{{0, 0}, {R, E, E}}, {{1, 0}, {E, E, R}}}, {E, R, E});
    Build();
    player.DropOn({2, 0});
    EXPECT_EQ(Piece(), nullptr);
    // The completed row has already been cleared here, so any later difference could only come
    // from the drag.
    const std::vector<int> board = player.LiveBoard();
    // The drag takes 0.15 s; with the 0.7 s run below that makes 0.85 s, just past the moment the
    // next piece is due.
    driver.Drag(player.HomePoint(), player.CellCenter({1, 1}), 0.15);
    EXPECT_EQ(player.LiveBoard(), board);
    EXPECT_EQ(Piece(), nullptr);
    // 0.8 s after the drop the next piece is offered and saved.
    driver.RunSeconds(0.7);
    ASSERT_NE(Piece(), nullptr);
    EXPECT_EQ(Stored()->GetNextRings(), PieceList());
}

TEST_F(RingsLinesTest, ThreeColoursAtScoreZeroAndEachThresholdReachedAddsOneUpToTheMost) {
    Build();
    EXPECT_EQ(Game().currentColorsCount, Game().startColorsCount);
    EXPECT_EQ(Stored()->Colors(), 3);
    ASSERT_FALSE(Game().scoresForUpgrade.empty());
    const int first = Game().scoresForUpgrade.front();
    // The steps below start from `first - 4`, which must not be negative.
    ASSERT_GT(first, 3);

    struct Step {
        int scoreBefore;
        int colors;
    };
    // A row of three reds scores 3.
    for (Step step : {Step{first - 4, 3}, Step{first - 3, 4}, Step{100000, 8}}) {
        // Starting at `first - 4`, the drop ends one point short and the count stays at 3.
        // Starting at `first - 3`, it lands exactly on the threshold, which is enough for a fourth
        // colour. From 100000 the count goes straight to 8, although the save says 3.
        SCOPED_TRACE(step.scoreBefore);
        Save({{{0, 0}, {R, E, E}}, {{1, 0}, {E, E, R}}}, {E, R, E}, step.scoreBefore, 3);
        Build();
        player.DropOn({2, 0});
        EXPECT_EQ(Game().currentColorsCount, step.colors);
        EXPECT_EQ(Stored()->Colors(), step.colors);
        EXPECT_EQ(Game().colorsIndexes.size(), static_cast<size_t>(step.colors));
        ASSERT_TRUE(player.WaitUntilReady());
    }
}

// The effects under the line layer, in the order they were made.
std::vector<ViewObject*> LineEffects(GameController_Rings& game) {
    // The pointers are borrowed from the layer and go stale when an effect is removed, so the list
    // has to be fetched again after time has run.
    std::vector<ViewObject*> effects;
    for (size_t i = 0; i < game.lineParent->ChildCount(); ++i)
        effects.push_back(&game.lineParent->Child(i));
    return effects;
}

// The shipped field's side, and its diagonal: how long a line's beam is when the screen has
// room for it.
constexpr float ShippedSide = 870.0f;
const float ShippedDiagonal = ShippedSide * std::sqrt(2.0f);
// Window sizes in pixels: the default portrait one, and a wide one that leaves room on either
// side of the board (which stands beside the rest of the scene there).
constexpr Point2 Portrait{540.0f, 960.0f};
constexpr Point2 Landscape{1920.0f, 720.0f};
// About as wide as it is tall: the column stands in its middle, with room for a larger board's
// diagonal on either side of it.
constexpr Point2 Square{1600.0f, 1560.0f};
// As long as the screen leaves room for: one end of the beam reaches the screen's edge.
constexpr float ToTheScreen = -1.0f;

enum class LineKind { Column, Row, Diagonal, AntiDiagonal };

struct EffectCase {
    const char* name;
    int size;
    float side;  // of the field, in layout units
    Point2 screen;
    LineKind kind;
    int index;     // of the column or row
    float length;  // in layout units, or ToTheScreen
};

// The line's cells, first to last.
std::vector<GridCoord> LineCells(const EffectCase& c) {
    const int last = c.size - 1;
    std::vector<GridCoord> cells;
    for (int i = 0; i <= last; ++i) {
        const GridCoord byKind[] = {{c.index, i}, {i, c.index}, {i, i}, {i, last - i}};
        cells.push_back(byKind[static_cast<int>(c.kind)]);
    }
    return cells;
}
// The angle of the beam's up direction, from the first cell to the last, counter-clockwise
// from the board's up.
float LineAngle(LineKind kind) {
    constexpr float byKind[] = {0.0f, -90.0f, -45.0f, -135.0f};
    return byKind[static_cast<int>(kind)];
}

void PrintTo(const EffectCase& c, std::ostream* os) {
    *os << c.name;
}

// The ends of the beam's middle line, in window pixels, as drawn (with its clip's scale).
std::array<Point2, 2> BeamEnds(const ViewObject& effect) {
    const Point2 low = effect.RectMin();
    const Point2 size = effect.RectSize();
    const Affine2 world = effect.WorldMatrix();
    return {world.Apply({low.x + size.x * 0.5f, low.y}),
            world.Apply({low.x + size.x * 0.5f, low.y + size.y})};
}

// How far the point lies inside the window: negative once it is past an edge.
float InsideBy(Point2 point, Point2 screen) {
    return std::min({point.x, point.y, screen.x - point.x, screen.y - point.y});
}

class RingsLineEffectTest : public RingsModeFixture,
                            public ::testing::WithParamInterface<EffectCase> {};

TEST_P(RingsLineEffectTest, TheEffectLiesAlongTheLineInItsColourOnTheScreenAndGoesAfterASecond) {
    const EffectCase& c = GetParam();
    const std::vector<GridCoord> line = LineCells(c);
    size = c.size;
    if (size != 3 || c.side != ShippedSide) {
        UseAssets([&](const std::filesystem::path& dir) {
            EditJson(dir / "templates" / "Rings.json", [&](nlohmann::ordered_json& json) {
                json["bricksCount"] = {size, size};
                json["field"]["size"] = {c.side, c.side};
            });
        });
    }
    driver.GetEngine().SetScreenSize(c.screen);
    Board board;
    for (size_t i = 0; i + 1 < line.size(); ++i) board[{line[i].x, line[i].y}] = {E, Blue, E};
    Save(board, {E, Blue, E});
    Build();
    ASSERT_EQ(Game().bricksCount.x, size);
    player.DropOn(line.back());
    EXPECT_TRUE(LineEffects(Game()).empty());
    driver.RunSeconds(0.17);
    const std::vector<ViewObject*> effects = LineEffects(Game());
    ASSERT_EQ(effects.size(), 1u);
    ViewObject& effect = *effects.front();

    const Point2 first = player.CellCenter(line.front());
    const Point2 last = player.CellCenter(line.back());
    const Point2 middle = (first + last) * 0.5f;
    EXPECT_NEAR(effect.Position().x, middle.x, 0.5f);
    EXPECT_NEAR(effect.Position().y, middle.y, 0.5f);
    if (size == 3) {
        // On a board of three its middle is the line's second cell.
        EXPECT_NEAR(effect.Position().x, player.CellCenter(line[1]).x, 0.5f);
        EXPECT_NEAR(effect.Position().y, player.CellCenter(line[1]).y, 0.5f);
    }
    const Rotation expected = Rotation::FromEulerZ(LineAngle(c.kind));
    const Rotation actual = effect.Rect().localRotation;
    EXPECT_NEAR(std::abs(expected.z * actual.z + expected.w * actual.w), 1.0f, 1e-4f);
    if (c.length != ToTheScreen) {
        EXPECT_NEAR(effect.RectSize().y, c.length, 0.5f);
    }
    auto theme = ThemeController::Instance().CurrentTheme();
    EXPECT_EQ(effect.GetComponent<Image>()->color, theme->spriteColors[Blue]);

    // Frame by frame as it grows and fades, both ends stay on the screen; a beam the screen
    // cuts short reaches its edge.
    float closest = std::numeric_limits<float>::max();
    const Ref<ViewObject> alive(effect);
    for (int frame = 0; frame < 60 && alive; ++frame, driver.Tick()) {
        for (Point2 end : BeamEnds(*alive)) {
            EXPECT_GE(InsideBy(end, c.screen), -0.5f) << end.x << ", " << end.y;
            closest = std::min(closest, InsideBy(end, c.screen));
        }
    }
    if (c.length == ToTheScreen) {
        EXPECT_NEAR(closest, 0.0f, 0.5f);
    }
    EXPECT_TRUE(LineEffects(Game()).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RingsLineEffectTest,
    ::testing::Values(
        // The shipped board: the field's diagonal, past the board's edges, wherever the screen
        // has room for it.
        EffectCase{"Row", 3, ShippedSide, Landscape, LineKind::Row, 1, ShippedDiagonal},
        EffectCase{"Column", 3, ShippedSide, Portrait, LineKind::Column, 2, ShippedDiagonal},
        EffectCase{"Diagonal", 3, ShippedSide, Portrait, LineKind::Diagonal, 0, ShippedDiagonal},
        EffectCase{"AntiDiagonal", 3, ShippedSide, Landscape, LineKind::AntiDiagonal, 0,
                   ShippedDiagonal},
        // The portrait screen is narrower than that diagonal: a row's beam reaches its edges.
        EffectCase{"RowOnThePortraitScreen", 3, ShippedSide, Portrait, LineKind::Row, 1,
                   ToTheScreen},
        EffectCase{"RowOnFour", 4, ShippedSide, Landscape, LineKind::Row, 0, ShippedDiagonal},
        EffectCase{"AntiDiagonalOnFour", 4, ShippedSide, Portrait, LineKind::AntiDiagonal, 0,
                   ShippedDiagonal},
        // A larger field: its diagonal where there is room, else to the screen's edge.
        EffectCase{"RowOfALargerField", 4, 1500.0f, Square, LineKind::Row, 3,
                   1500.0f * std::sqrt(2.0f)},
        EffectCase{"ColumnOfALargerField", 4, 1500.0f, Portrait, LineKind::Column, 1, ToTheScreen},
        EffectCase{"DiagonalOfALargerField", 5, 1500.0f, Portrait, LineKind::Diagonal, 0,
                   ToTheScreen}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvel
