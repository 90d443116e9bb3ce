/*
 * Checks a breadth-first search over small boards of ints, both as a flood that collects connected
 * cells and as a shortest path between two cells. Each test fills a board, changes some cells
 * where needed, and passes it on with a start, a neighbour function and a predicate on the cell
 * content. Results are compared as ordered lists, so the neighbour order (up, down, left, right on
 * the square board) is part of the check: another order could find an equally short path and still
 * fail.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/HexagonalGeometry.h"
#include "board/SquareGeometry.h"
#include "board/WaveAlgorithm.h"

namespace quorvel {
namespace {

using Coords = std::vector<GridCoord>;

// Boards of ints: 0 is an empty cell.
Grid<int> MakeBoard(int width, int height, int fill) {
    Grid<int> board(width, height);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) board[{x, y}] = fill;
    return board;
}

auto SquareOf(const Grid<int>& board) {
    GridCoord count{board.Width(), board.Height()};
    // The size is captured by value, so the returned function keeps no reference to the board.
    return [count](GridCoord c) { return SquareGeometry::GetAdjacentCoords(c, count); };
}

auto IsEmpty = [](int content) { return content == 0; };
auto IsOne = [](int content) { return content == 1; };

TEST(WaveAlgorithmTest, AreaOfAFullBoardFollowsTheBreadthFirstAdjacencyOrder) {
    Grid<int> board = MakeBoard(3, 3, 1);
    // The centre's four neighbours come first; then (1, 2) adds (0, 2) and (2, 2), and (1, 0) adds
    // (0, 0) and (2, 0).
    EXPECT_EQ(WaveAlgorithm::GetArea(board, {1, 1}, SquareOf(board), IsOne),
              (Coords{{1, 1}, {1, 2}, {1, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}, {0, 0}, {2, 0}}));
}

TEST(WaveAlgorithmTest, AreaAlwaysStartsWithTheStartAndKeepsToConnectedMatches) {
    Grid<int> board = MakeBoard(4, 3, 0);
    // Start (0, 0) holds 2: it is listed although it fails the predicate.
    board[{0, 0}] = 2;
    board[{1, 0}] = 1;
    board[{1, 1}] = 1;
    board[{3, 2}] = 1;  // not connected
    EXPECT_EQ(WaveAlgorithm::GetArea(board, {0, 0}, SquareOf(board), IsOne),
              (Coords{{0, 0}, {1, 0}, {1, 1}}));
    // The neighbours (2, 0) and (3, 1) hold 0, so the 1 on (3, 2) is not reached.
    EXPECT_EQ(WaveAlgorithm::GetArea(board, {3, 0}, SquareOf(board), IsOne), (Coords{{3, 0}}));
}

TEST(WaveAlgorithmTest, PathOnAnEmptyBoardPrefersUpThenRight) {
    Grid<int> board = MakeBoard(3, 3, 0);
    EXPECT_EQ(WaveAlgorithm::GetPath(board, {0, 0}, {2, 2}, SquareOf(board), IsEmpty),
              (Coords{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}));
}

TEST(WaveAlgorithmTest, PathIsShortestAroundObstaclesAndNeverTestsTheStart) {
    Grid<int> board = MakeBoard(3, 3, 0);
    board[{0, 0}] = 5;  // the moving brick
    board[{1, 0}] = 5;
    board[{1, 1}] = 5;
    // The two blocked cells leave the top row as the only crossing, so a target two cells away
    // takes six steps.
    EXPECT_EQ(WaveAlgorithm::GetPath(board, {0, 0}, {2, 0}, SquareOf(board), IsEmpty),
              (Coords{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}}));
}

struct NoPathCase {
    const char* name;
    std::vector<GridCoord> blocked;
    GridCoord end;

    friend void PrintTo(const NoPathCase& c, std::ostream* os) { *os << c.name; }
};

class WaveAlgorithmNoPathTest : public ::testing::TestWithParam<NoPathCase> {};

TEST_P(WaveAlgorithmNoPathTest, YieldsAnEmptyList) {
    Grid<int> board = MakeBoard(3, 3, 0);
    for (GridCoord c : GetParam().blocked) board[c] = 1;
    EXPECT_TRUE(
        WaveAlgorithm::GetPath(board, {0, 0}, GetParam().end, SquareOf(board), IsEmpty).empty());
}

// A corner has two neighbours, so blocking both cuts it off; the first case blocks the end cell
// itself.
INSTANTIATE_TEST_SUITE_P(Cases, WaveAlgorithmNoPathTest,
                         ::testing::Values(NoPathCase{"EndFailsPredicate", {{2, 2}}, {2, 2}},
                                           NoPathCase{
                                               "EndWalledOff", {{1, 2}, {1, 1}, {2, 1}}, {2, 2}},
                                           NoPathCase{"StartWalledIn", {{0, 1}, {1, 0}}, {2, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WaveAlgorithmTest, PathFromACellToItselfIsThatCell) {
    Grid<int> board = MakeBoard(3, 3, 1);
    // The full board makes this cell fail IsEmpty, yet it is returned, unlike the blocked end in
    // EndFailsPredicate.
    EXPECT_EQ(WaveAlgorithm::GetPath(board, {1, 1}, {1, 1}, SquareOf(board), IsEmpty),
              (Coords{{1, 1}}));
}

TEST(WaveAlgorithmTest, HexagonalPathCutsAcrossShiftedColumns) {
    Grid<int> board = MakeBoard(3, 3, 0);
    GridCoord count{3, 3};
    auto hexagonal = [count](GridCoord c) {
        return HexagonalGeometry::GetAdjacentCoords(c, count);
    };
    // Column 1 is shifted up half a cell, so (1, 0) touches (2, 1) itself.
    EXPECT_EQ(WaveAlgorithm::GetPath(board, {1, 0}, {2, 1}, hexagonal, IsEmpty),
              (Coords{{1, 0}, {2, 1}}));
    EXPECT_EQ(WaveAlgorithm::GetPath(board, {1, 0}, {2, 1}, SquareOf(board), IsEmpty),
              (Coords{{1, 0}, {1, 1}, {2, 1}}));
    // Both (1, 0) and (1, 1) lie half a cell from row 1 and touch both ends; the tie goes to the
    // upper one.
    EXPECT_EQ(WaveAlgorithm::GetPath(board, {0, 1}, {2, 1}, hexagonal, IsEmpty),
              (Coords{{0, 1}, {1, 1}, {2, 1}}));
}

}  // namespace
}  // namespace quorvel
