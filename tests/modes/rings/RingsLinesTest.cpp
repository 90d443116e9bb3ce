// Lines through real drops: what completes, what it scores, what it clears, the colours that
// come into play with the score, and the line effect laid across each completed line.

#include <cmath>

#include "RingsModeFixture.h"
#include "engine/Image.h"

namespace quorvel {
namespace {

struct LineCase {
    const char* name;
    RingsModeFixture::Board board;
    RingStates piece;
    GridCoord target;
    int points;
    // The board after the drop.
    RingsModeFixture::Board after;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class RingsScoringTest : public RingsModeFixture, public ::testing::WithParamInterface<LineCase> {};

TEST_P(RingsScoringTest, ADropScoresItsLinesAndClearsThem) {
    const LineCase& c = GetParam();
    Save(c.board, c.piece, 10, 3, 10);
    Build();
    player.DropOn(c.target);
    EXPECT_EQ(State().Score(), 10 + c.points);
    EXPECT_EQ(Stored()->Score(), 10 + c.points);
    EXPECT_EQ(player.LiveBoard(), Flat(c.after));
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
    const std::vector<int> board = player.LiveBoard();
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
    ASSERT_GT(first, 3);

    struct Step {
        int scoreBefore;
        int colors;
    };
    // A row of three reds scores 3.
    for (Step step : {Step{first - 4, 3}, Step{first - 3, 4}, Step{100000, 8}}) {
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
    std::vector<ViewObject*> effects;
    for (size_t i = 0; i < game.lineParent->ChildCount(); ++i)
        effects.push_back(&game.lineParent->Child(i));
    return effects;
}

struct EffectCase {
    const char* name;
    int size;
    std::vector<GridCoord> line;
    float angle;  // of the effect's up direction, counter-clockwise from the board's up
};

void PrintTo(const EffectCase& c, std::ostream* os) {
    *os << c.name;
}

class RingsLineEffectTest : public RingsModeFixture,
                            public ::testing::WithParamInterface<EffectCase> {};

TEST_P(RingsLineEffectTest, TheEffectLiesAlongTheLineInItsColourAndGoesAfterASecond) {
    const EffectCase& c = GetParam();
    size = c.size;
    if (size != 3) {
        UseAssets([&](const std::filesystem::path& dir) {
            EditJson(dir / "templates" / "Rings.json", [&](nlohmann::ordered_json& json) {
                json["bricksCount"] = {size, size};
            });
        });
    }
    Board board;
    for (size_t i = 0; i + 1 < c.line.size(); ++i) board[{c.line[i].x, c.line[i].y}] = {E, Blue, E};
    Save(board, {E, Blue, E});
    Build();
    ASSERT_EQ(Game().bricksCount.x, size);
    player.DropOn(c.line.back());
    EXPECT_TRUE(LineEffects(Game()).empty());
    driver.RunSeconds(0.17);
    const std::vector<ViewObject*> effects = LineEffects(Game());
    ASSERT_EQ(effects.size(), 1u);
    ViewObject& effect = *effects.front();

    const Point2 first = player.CellCenter(c.line.front());
    const Point2 last = player.CellCenter(c.line.back());
    const Point2 middle = (first + last) * 0.5f;
    EXPECT_NEAR(effect.Position().x, middle.x, 0.5f);
    EXPECT_NEAR(effect.Position().y, middle.y, 0.5f);
    if (size == 3) {
        // On a board of three its middle is the line's second cell.
        EXPECT_NEAR(effect.Position().x, player.CellCenter(c.line[1]).x, 0.5f);
        EXPECT_NEAR(effect.Position().y, player.CellCenter(c.line[1]).y, 0.5f);
    }
    const Rotation expected = Rotation::FromEulerZ(c.angle);
    const Rotation actual = effect.Rect().localRotation;
    EXPECT_NEAR(std::abs(expected.z * actual.z + expected.w * actual.w), 1.0f, 1e-4f);
    // From the outer edge of the first cell to that of the last, at the reference size.
    const float span = (last - first).Length() * static_cast<float>(size) / (size - 1.0f);
    EXPECT_NEAR(effect.RectSize().y, span, 0.5f);

    auto theme = ThemeController::Instance().CurrentTheme();
    EXPECT_EQ(effect.GetComponent<Image>()->color, theme->spriteColors[Blue]);
    driver.RunSeconds(1.0);
    EXPECT_TRUE(LineEffects(Game()).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RingsLineEffectTest,
    ::testing::Values(EffectCase{"Row", 3, {{0, 1}, {1, 1}, {2, 1}}, -90.0f},
                      EffectCase{"Column", 3, {{2, 0}, {2, 1}, {2, 2}}, 0.0f},
                      EffectCase{"Diagonal", 3, {{0, 0}, {1, 1}, {2, 2}}, -45.0f},
                      EffectCase{"AntiDiagonal", 3, {{0, 2}, {1, 1}, {2, 0}}, -135.0f},
                      EffectCase{"RowOnFour", 4, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, -90.0f},
                      EffectCase{
                          "AntiDiagonalOnFour", 4, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}, -135.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvel
