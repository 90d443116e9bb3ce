/*
 * Checks the board's geometry: which cells neighbour a cell, in which order, and where a brick
 * sits on a square or a hexagonal board. The parameterised cases call the static geometry
 * functions directly, while the fixture tests go through a controller attached to a 500 by 500
 * board object, so they also cover the virtual calls and the live rectangle. The last two tests
 * leave geometry for the controller's coin award and its game-over event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "board/HexagonalGeometry.h"
#include "board/SquareGeometry.h"
#include "engine/Resources.h"
#include "progress/UserProgress.h"

namespace quorvel {
namespace {

using Coords = std::vector<GridCoord>;

// Adds nothing, so it shows that the base controller's own geometry is the square one.
class SquareController : public BaseGameController {};

// What the path mode's hexagonal controller does: override the two geometry operations.
class HexagonalController : public BaseGameController {
public:
    std::vector<GridCoord> GetAdjacentCoords(GridCoord coords) const override {
        return HexagonalGeometry::GetAdjacentCoords(coords, bricksCount);
    }
    Point2 GetBrickPosition(Point2 coords) const override {
        return HexagonalGeometry::GetBrickPosition(coords, FieldSize(), bricksCount, BrickPivot());
    }
};

// One cell and the neighbours expected for it. The name also becomes the test's suffix, so it must
// be unique and made of letters, digits or underscores.
struct AdjacencyCase {
    const char* name;
    bool hexagonal;
    GridCoord count;
    GridCoord cell;
    Coords expected;

    // GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw
    // bytes of the struct.
    friend void PrintTo(const AdjacencyCase& c, std::ostream* os) { *os << c.name; }
};

class AdjacencyTest : public ::testing::TestWithParam<AdjacencyCase> {};

TEST_P(AdjacencyTest, ListsTheCellsOnTheBoardInTheFixedOrder) {
    const AdjacencyCase& c = GetParam();
    Coords actual = c.hexagonal ? HexagonalGeometry::GetAdjacentCoords(c.cell, c.count)
                                : SquareGeometry::GetAdjacentCoords(c.cell, c.count);
    // Vector equality compares the order too, so the same neighbours listed differently fail.
    EXPECT_EQ(actual, c.expected);
}

// The order is y + 1, y - 1, x - 1, x + 1, leaving out cells off the board. A hexagonal cell adds
// two more in the columns beside it, one row down for an even column and one row up for an odd
// one: (2, 2) adds (1, 1) and (3, 1), while (3, 2) adds (2, 3) and (4, 3). The 7 by 3 board would
// expose columns and rows being swapped.
INSTANTIATE_TEST_SUITE_P(
    Boards, AdjacencyTest,
    ::testing::Values(
        AdjacencyCase{"SquareLowerLeft", false, {5, 5}, {0, 0}, {{0, 1}, {1, 0}}},
        AdjacencyCase{"SquareUpperRight", false, {5, 5}, {4, 4}, {{4, 3}, {3, 4}}},
        AdjacencyCase{"SquareInner", false, {5, 5}, {2, 2}, {{2, 3}, {2, 1}, {1, 2}, {3, 2}}},
        AdjacencyCase{"SquareWideBoardRightEdge", false, {7, 3}, {6, 1}, {{6, 2}, {6, 0}, {5, 1}}},
        AdjacencyCase{
            "HexEvenInner", true, {5, 5}, {2, 2}, {{2, 3}, {2, 1}, {1, 2}, {3, 2}, {1, 1}, {3, 1}}},
        AdjacencyCase{
            "HexOddInner", true, {5, 5}, {3, 2}, {{3, 3}, {3, 1}, {2, 2}, {4, 2}, {2, 3}, {4, 3}}},
        AdjacencyCase{"HexEvenBottomRow", true, {5, 5}, {2, 0}, {{2, 1}, {1, 0}, {3, 0}}},
        AdjacencyCase{"HexOddTopRow", true, {5, 5}, {3, 4}, {{3, 3}, {2, 4}, {4, 4}}},
        AdjacencyCase{"HexEvenLeftColumn", true, {5, 5}, {0, 2}, {{0, 3}, {0, 1}, {1, 2}, {1, 1}}},
        AdjacencyCase{"HexOddRightColumn", true, {6, 5}, {5, 2}, {{5, 3}, {5, 1}, {4, 2}, {4, 3}}},
        AdjacencyCase{"HexEvenLowerLeftCorner", true, {5, 5}, {0, 0}, {{0, 1}, {1, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Members are built in the order declared, so the environment and the driver exist before the
// board object is made.
struct BoardGeometryTest : ::testing::Test {
    testing::BoardEnvironment environment;
    HeadlessDriver driver;
    ViewTemplate brickTemplate = testing::BrickTemplate("Brick", 0.1f);
    ViewObject& boardObject = testing::MakeBoardObject({500.0f, 500.0f});

    template <typename Controller>
    Controller& Make(GridCoord count = {5, 5}) {
        return testing::AddController<Controller>(boardObject, count, brickTemplate);
    }
};

// The four straight neighbours come first, then the diagonals: upper left, upper right, lower
// left, lower right. At (4, 0) only the upper left one, (3, 1), is on the board.
TEST_F(BoardGeometryTest, AreaAdjacencyAppendsTheDiagonalsOnTheBoard) {
    auto& board = Make<SquareController>();
    EXPECT_EQ(board.GetAdjacentAreaCoords({0, 0}), (Coords{{0, 1}, {1, 0}, {1, 1}}));
    EXPECT_EQ(board.GetAdjacentAreaCoords({2, 2}),
              (Coords{{2, 3}, {2, 1}, {1, 2}, {3, 2}, {1, 3}, {3, 3}, {1, 1}, {3, 1}}));
    EXPECT_EQ(board.GetAdjacentAreaCoords({4, 0}), (Coords{{4, 1}, {3, 0}, {3, 1}}));
}

TEST_F(BoardGeometryTest, SquarePositionsCentreBricksOnTheirCells) {
    auto& board = Make<SquareController>();
    // 500 units over 5 cells give 100 each, and a centred pivot adds half a cell: (4 + 0.5) * 100
    // = 450.
    EXPECT_EQ(board.GetBrickSize(), (Point2{100.0f, 100.0f}));
    EXPECT_EQ(board.GetBrickPosition({0.0f, 0.0f}), (Point2{50.0f, 50.0f}));
    EXPECT_EQ(board.GetBrickPosition({4.0f, 4.0f}), (Point2{450.0f, 450.0f}));
    EXPECT_EQ(board.GetBrickPosition({1.0f, 3.0f}), (Point2{150.0f, 350.0f}));
    // A placed brick covers its cell exactly in world space.
    ViewObject& brick = Instantiate(brickTemplate, board.fieldTransform.Get());
    brick.Rect().anchoredPosition = board.GetBrickPosition({4.0f, 0.0f});
    // Corner 0 is the lower left and corner 2 the one opposite it.
    EXPECT_EQ(brick.GetWorldCorners()[0], (Point2{400.0f, 0.0f}));
    EXPECT_EQ(brick.GetWorldCorners()[2], (Point2{500.0f, 100.0f}));
}

TEST_F(BoardGeometryTest, PositionsFollowTheTemplatePivotAndTheCurrentRectangle) {
    ViewTemplate lowerLeft = testing::BrickTemplate("Corner", 0.1f, {100.0f, 100.0f}, {0.0f, 0.0f});
    auto& board = Make<SquareController>();
    board.brickTemplate = &lowerLeft;
    // With the pivot in the brick's lower left corner no half cell is added, so column 2 starts at
    // 200.
    EXPECT_EQ(board.GetBrickPosition({2.0f, 1.0f}), (Point2{200.0f, 100.0f}));
    // The size is changed after the controller was set up and nothing is told about it, so sizes
    // and positions have to be worked out from the rectangle at each call: 1000 / 5 = 200 and 250
    // / 5 = 50.
    boardObject.Rect().sizeDelta = {1000.0f, 250.0f};
    EXPECT_EQ(board.GetBrickSize(), (Point2{200.0f, 50.0f}));
    EXPECT_EQ(board.GetBrickPosition({2.0f, 1.0f}), (Point2{400.0f, 50.0f}));
}

TEST_F(BoardGeometryTest, HexagonalPositionsShiftOddColumnsUpByHalfACell) {
    auto& board = Make<HexagonalController>();
    // Five rows plus the half cell by which odd columns are raised must fit into 500, which makes
    // a row about 90.9 high.
    const float height = 500.0f / 5.5f;
    Point2 p00 = board.GetBrickPosition({0.0f, 0.0f});
    Point2 p10 = board.GetBrickPosition({1.0f, 0.0f});
    Point2 p20 = board.GetBrickPosition({2.0f, 0.0f});
    EXPECT_FLOAT_EQ(p00.x, 50.0f);
    EXPECT_FLOAT_EQ(p00.y, height * 0.5f);
    EXPECT_FLOAT_EQ(p10.x, 150.0f);
    EXPECT_FLOAT_EQ(p10.y, height);
    EXPECT_FLOAT_EQ(p20.y, p00.y);
    Point2 top = board.GetBrickPosition({3.0f, 4.0f});
    // Row 4 of an odd column has its centre at 5 * height, about 454.5, and its upper edge at 5.5
    // * height, which is the top of the field. The tolerance below allows for float rounding.
    EXPECT_FLOAT_EQ(top.y, 4.5f * height + height * 0.5f);
    EXPECT_LE(top.y + height * 0.5f, 500.0f + 1e-3f);
    // The cell size stays the square one.
    EXPECT_EQ(board.GetBrickSize(), (Point2{100.0f, 100.0f}));
    EXPECT_EQ(board.GetAdjacentCoords({3, 2}),
              (Coords{{3, 3}, {3, 1}, {2, 2}, {4, 2}, {2, 3}, {4, 3}}));
}

TEST_F(BoardGeometryTest, CoinAwardFollowsTheChanceAndShowsItsEffectForOneAndAHalfSeconds) {
    Resources::RegisterTemplate(
        {"CoinVFX", LayoutRect::Point({0.5f, 0.5f}, {}, {80, 80}), nullptr});
    auto& board = Make<SquareController>();
    UserProgress& progress = UserProgress::Current();
    const int coins = progress.Coins();
    // Looks the effect up afresh at each call, so no reference to it is kept once it has been
    // destroyed.
    auto effect = [&] { return boardObject.FindChild("CoinVFX"); };
    // The chance has not been set yet, and its initial value must award nothing in fifty tries.
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(board.TryAwardCoin({120.0f, 80.0f}));
    EXPECT_EQ(progress.Coins(), coins);
    EXPECT_EQ(effect(), nullptr);

    board.coinProbability = 1.0f;
    int announcements = 0;
    Subscription s = progress.ProgressUpdate().Subscribe([&] { ++announcements; });
    EXPECT_TRUE(board.TryAwardCoin({120.0f, 80.0f}));
    EXPECT_EQ(progress.Coins(), coins + 1);
    // At least one announcement is required; the exact number is left open.
    EXPECT_GE(announcements, 1);
    ASSERT_NE(effect(), nullptr);
    EXPECT_EQ(effect()->Parent(), &boardObject);
    EXPECT_EQ(effect()->Position(), (Point2{120.0f, 80.0f}));
    // The checks at 1.45 and 1.55 seconds bracket the effect's life of one and a half.
    driver.RunSeconds(1.45);
    EXPECT_NE(effect(), nullptr);
    driver.RunSeconds(0.1);
    EXPECT_EQ(effect(), nullptr);
}

TEST_F(BoardGeometryTest, GameOverReachesItsListenersAndNeedsNone) {
    auto& board = Make<SquareController>();
    // Raised before anyone subscribes, which must do no harm. After Reset the count has to stay at
    // 1.
    board.OnGameOver();
    int calls = 0;
    Subscription subscription = board.GameOver.Subscribe([&] { ++calls; });
    board.OnGameOver();
    EXPECT_EQ(calls, 1);
    subscription.Reset();
    board.OnGameOver();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace quorvel
