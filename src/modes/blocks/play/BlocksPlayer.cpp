/*
 * Plays the block mode through pointer drags and checks the game against its own reckoning.
 * PlayMove waits for rest, picks a slot and a target, has AfterPlacing predict the board, drops
 * the figure, and compares board, score and tray. CompareWithStored holds a saved record against
 * the live slots. Both report a problem as text and return an empty string when they find none. A
 * figure's place here is the cell of its first brick, unlike the controller's offsets, which start
 * from the lower-left corner of its extent.
 */
#include "modes/blocks/play/BlocksPlayer.h"

#include <algorithm>
#include <set>
#include <utility>

#include "board/NumberedBrick.h"
#include "engine/Animator.h"
#include "engine/ViewObject.h"
#include "modes/blocks/FigureController.h"
#include "modes/blocks/Figures1010.h"
#include "modes/blocks/GameController1010.h"
#include "modes/blocks/GameState1010.h"

namespace quorvel {

namespace {

// A set of cells moved so that its lowest x and lowest y are 0, in a fixed order: two shapes
// are the same figure the same way turned when these are equal.
std::vector<std::pair<int, int>> Normalised(const std::vector<GridCoord>& cells) {
    int minX = 0, minY = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        // The first cell sets the minimum; starting from 0 would leave cells such as (2, 3) and
        // (2, 4) unmoved instead of giving (0, 0) and (0, 1).
        minX = i == 0 ? cells[i].x : std::min(minX, cells[i].x);
        minY = i == 0 ? cells[i].y : std::min(minY, cells[i].y);
    }
    std::vector<std::pair<int, int>> result;
    for (GridCoord c : cells) result.emplace_back(c.x - minX, c.y - minY);
    std::sort(result.begin(), result.end());
    return result;
}

// The table's figure turned counter-clockwise by `degrees`, in cells (x right, y up).
std::vector<GridCoord> TableShape(int figureIndex, float degrees) {
    // The index must already be within the table, which CompareWithStored checks before it calls
    // this.
    const Figures1010::Figure& figure = Figures1010::Figures[static_cast<size_t>(figureIndex)];
    const int rows = static_cast<int>(figure.size());
    // Whole quarter turns: 270 gives 3.
    const int turns = static_cast<int>(degrees / GameController1010::QuarterTurn) % 4;
    std::vector<GridCoord> cells;
    for (int f = 0; f < rows; ++f) {
        const std::vector<int>& row = figure[static_cast<size_t>(rows - 1 - f)];
        for (int c = 0; c < static_cast<int>(row.size()); ++c) {
            if (!row[static_cast<size_t>(c)]) continue;
            GridCoord cell{c, f};
            // One quarter turn counter-clockwise about the origin: (2, 0) goes to (0, 2), then to
            // (-2, 0). The negative cells are harmless because Normalised shifts them back.
            for (int t = 0; t < turns; ++t) cell = {-cell.y, cell.x};
            cells.push_back(cell);
        }
    }
    return cells;
}
}  // namespace

GameController1010& BlocksPlayer::Game() const {
    return ModePlayer::Game<GameController1010>();
}

// An index outside the tray throws through at(); the slot itself must be present, as it is
// dereferenced untested.
FigureController& BlocksPlayer::Slot(int slot) const {
    return *Game().figureControllers.at(static_cast<size_t>(slot));
}

std::vector<int> BlocksPlayer::FilledSlots() const {
    std::vector<int> slots;
    const GameController1010& game = Game();
    for (size_t i = 0; i < game.figureControllers.size(); ++i)
        if (game.figureControllers[i] && !game.figureControllers[i]->bricks.empty())
            slots.push_back(static_cast<int>(i));
    return slots;
}

Point2 BlocksPlayer::CellCenter(GridCoord cell) const {
    return Game().CellWorldCenter(cell);
}

// Presses on the first brick, from which FigureShape and DropPoint measure too; an empty slot
// falls back to its own position.
Point2 BlocksPlayer::PressPoint(int slot) const {
    const FigureController& figure = Slot(slot);
    if (figure.bricks.empty() || !figure.bricks.front()) return figure.Object().Position();
    return figure.bricks.front()->Object().Position();
}

// Cells relative to the first brick, in brick order, so the first entry is (0, 0) and others can
// be negative. Bricks of size 100 at x = -50 and 50 in a slot turned by 90 degrees give (0, 0) and
// (0, 1). The bricks must all be alive.
std::vector<GridCoord> BlocksPlayer::FigureShape(int slot) const {
    const FigureController& figure = Slot(slot);
    const Rotation turn = figure.Object().Rect().localRotation;
    const Point2 cell = Game().GetBrickSize();
    std::vector<GridCoord> shape;
    if (figure.bricks.empty()) return shape;
    const Point2 first = figure.bricks.front()->Object().Rect().anchoredPosition;
    for (const auto& brick : figure.bricks) {
        const Point2 d = turn.Apply(brick->Object().Rect().anchoredPosition - first);
        shape.push_back({RoundToInt(d.x / cell.x), RoundToInt(d.y / cell.y)});
    }
    return shape;
}

// The finger and the first brick need not be at the same point, so the figure itself is asked
// where the finger must be for that brick to reach the given position.
Point2 BlocksPlayer::ReleasePoint(int slot, Point2 firstBrick) const {
    const FigureController& figure = Slot(slot);
    const Brick* first = figure.bricks.empty() ? nullptr : figure.bricks.front().Get();
    return figure.FingerPointFor(firstBrick, first);
}

Point2 BlocksPlayer::DropPoint(int slot, GridCoord cell) const {
    return ReleasePoint(slot, CellCenter(cell));
}

// Works from the board's bounds and BrickAt, not from the controller's Fits, so the answer is
// reached separately from the game's. Scanning the board's cells is enough, since the first brick
// must itself lie on one.
std::vector<GridCoord> BlocksPlayer::FreePlacements(int slot) const {
    const GameController1010& game = Game();
    const std::vector<GridCoord> shape = FigureShape(slot);
    std::vector<GridCoord> result;
    for (int x = 0; x < game.bricksCount.x; ++x) {
        for (int y = 0; y < game.bricksCount.y; ++y) {
            // An empty slot has no placements; the loop below would leave a true value standing.
            bool fits = !shape.empty();
            for (GridCoord d : shape) {
                const GridCoord c{x + d.x, y + d.y};
                const bool onBoard =
                    c.x >= 0 && c.y >= 0 && c.x < game.bricksCount.x && c.y < game.bricksCount.y;
                fits = fits && onBoard && !game.BrickAt(c);
            }
            if (fits) result.push_back({x, y});
        }
    }
    return result;
}

void BlocksPlayer::DragTo(int slot, Point2 release) {
    DragPointer(PressPoint(slot), release);
}

// Time is counted in driver frames, not by a clock, and the state is tested before each tick, so a
// game already at rest uses no frame. A finished game counts as ready, which is why PlayMove asks
// IsGameOver again afterwards.
bool BlocksPlayer::WaitUntilReady(double seconds) {
    for (double t = 0.0; t < seconds; t += HeadlessDriver::FrameSeconds) {
        if (IsGameOver()) return true;
        const GameController1010& game = Game();
        // At rest means that the field's animator is idle, no slot is held and no slot runs a
        // routine. A missing slot never counts as resting, so the wait then runs to its limit.
        bool resting = !game.fieldAnimator || !game.fieldAnimator->IsPlaying();
        for (const auto& slot : game.figureControllers)
            resting =
                resting && slot && !slot->IsHeld() && slot->Object().RunningRoutineCount() == 0;
        if (resting) return true;
        driver_.Tick();
    }
    return false;
}

std::vector<int> BlocksPlayer::LiveBoard() const {
    return Game().FieldValues();
}

// The base class's comparison goes first, then the base and list sizes, since the loop indexes all
// three lists by slot.
std::string BlocksPlayer::CompareWithStored(const std::string& stored) const {
    if (std::string problem = ModePlayer::CompareWithStored(stored); !problem.empty())
        return problem;
    GameState1010 state;
    state.ReadJson(stored);
    if (state.ColorIndexBase() != GameController1010::SavedColorIndexBase)
        return "the board was saved with another colour base";
    const std::vector<int> figures = state.GetFigures();
    const std::vector<float> rotations = state.GetFigureRotations();
    const std::vector<int> colors = state.GetFigureIndexes();
    const size_t slots = Game().figureControllers.size();
    if (figures.size() != slots || rotations.size() != slots || colors.size() != slots)
        return "the saved tray has another number of slots";
    for (size_t i = 0; i < slots; ++i) {
        const FigureController& figure = Slot(static_cast<int>(i));
        if (figures[i] < 0) {
            if (!figure.bricks.empty()) return "a slot saved as used holds a figure";
            continue;
        }
        if (figures[i] >= Figures1010::Count()) return "a saved figure index is out of the table";
        // Compares shapes rather than indices, so the bricks really in the slot are tested. Both
        // sides need normalising: one is measured from the table grid's corner, the other from the
        // first brick. A shape that looks the same in two turns matches in either.
        if (Normalised(TableShape(figures[i], rotations[i])) !=
            Normalised(FigureShape(static_cast<int>(i))))
            return "a slot's figure is not the saved figure in its saved turn";
        for (const auto& brick : figure.bricks) {
            auto* numbered = dynamic_cast<const NumberedBrick*>(brick.Get());
            // A brick that is gone or of another type gives null from the cast and counts as a
            // mismatch.
            if (!numbered || numbered->ColorIndex() != colors[i])
                return "a slot's bricks are not of the saved colour";
        }
    }
    return "";
}

// Works on a copy of the live board, so Choose can try many places without touching the game. The
// slot must hold a figure and the place must come from FreePlacements, because the cells are
// written without a bounds test.
std::vector<int> BlocksPlayer::AfterPlacing(int slot, GridCoord cell, int& cleared) const {
    const GameController1010& game = Game();
    const GridCoord size = game.bricksCount;
    std::vector<int> board = LiveBoard();
    const auto* first = dynamic_cast<const NumberedBrick*>(Slot(slot).bricks.front().Get());
    const int value = first->ColorIndex() + GameController1010::SavedColorIndexBase;
    for (GridCoord d : FigureShape(slot))
        board[GameState::FieldIndex({cell.x + d.x, cell.y + d.y}, size.y)] = value;
    auto at = [&](int x, int y) -> int& { return board[GameState::FieldIndex({x, y}, size.y)]; };
    // Full columns and rows are both collected before any cell is emptied, or clearing a column
    // would break a row that crosses it. The set keeps a crossing cell once, so cleared counts
    // cells, not lines: 19 for one column and one row of ten.
    std::set<std::pair<int, int>> full;
    for (int x = 0; x < size.x; ++x) {
        bool filled = true;
        for (int y = 0; y < size.y; ++y) filled = filled && at(x, y) != 0;
        if (filled)
            for (int y = 0; y < size.y; ++y) full.insert({x, y});
    }
    for (int y = 0; y < size.y; ++y) {
        bool filled = true;
        for (int x = 0; x < size.x; ++x) filled = filled && at(x, y) != 0;
        if (filled)
            for (int x = 0; x < size.x; ++x) full.insert({x, y});
    }
    for (auto [x, y] : full) at(x, y) = 0;
    cleared = static_cast<int>(full.size());
    return board;
}

// Makes one move, or tries a drop that must be refused: whenever the chosen slot fits nowhere, and
// otherwise about one time in ten.
std::string BlocksPlayer::PlayMove(std::mt19937_64& random) {
    if (!WaitUntilReady()) return "the tray never came to rest before a move";
    if (IsGameOver()) return "";
    const std::vector<int> filled = FilledSlots();
    if (filled.empty()) return "the tray is empty in a game that is not over";
    const int slot = PickOne(filled, random);
    const std::vector<GridCoord> free = FreePlacements(slot);
    const bool refuse = free.empty() || Chance(0.1, random);
    const GridCoord target = refuse ? RefusedTarget(slot, random) : Choose(slot, free, random);

    // Taken before the drop, because a placement empties the slot and may deal a new figure into
    // it.
    const std::vector<int> boardBefore = LiveBoard();
    const size_t bricks = Slot(slot).bricks.size();
    const int scoreBefore = LiveScore();
    int cleared = 0;
    const std::vector<int> expected = refuse ? boardBefore : AfterPlacing(slot, target, cleared);
    DropOn(slot, target);
    if (refuse) {
        ++counts.refused;
        if (Slot(slot).bricks.size() != bricks || LiveBoard() != boardBefore)
            return "a drop that does not fit was taken";
    } else {
        ++counts.placements;
        // Checked without waiting, because the game updates its field during the drop and only the
        // vanishing animation goes on afterwards.
        if (LiveBoard() != expected)
            return "the board after a placement is not the figure's cells with full lines cleared";
        // Four bricks that complete a row of ten must add 14.
        if (LiveScore() != scoreBefore + static_cast<int>(bricks) + cleared)
            return "a placement did not score a point per brick and per cleared cell";
        // Either the slot stays empty, or it was the last figure and a new set was dealt.
        const size_t left = FilledSlots().size();
        // Bricks in the slot are accepted only when every slot is filled, which is the sign of a
        // new deal.
        if (!Slot(slot).bricks.empty() && left != Game().figureControllers.size())
            return "a placed figure stayed in its slot";
        if (left == 0) return "the tray was left empty";
    }
    if (!WaitUntilReady()) return "the tray never came to rest after a drop";
    return "";
}

// Picks any free place about three times in ten and otherwise one of the best scored. The list
// must not be empty; PlayMove turns to RefusedTarget in that case.
GridCoord BlocksPlayer::Choose(int slot, const std::vector<GridCoord>& free,
                               std::mt19937_64& random) const {
    if (Chance(0.3, random)) return PickOne(free, random);
    const GameController1010& game = Game();
    const std::vector<GridCoord> shape = FigureShape(slot);
    // Looks at the board before the placement, so the figure's own bricks do not count as
    // neighbours.
    auto blocked = [&game](GridCoord c) {
        return c.x < 0 || c.y < 0 || c.x >= game.bricksCount.x || c.y >= game.bricksCount.y ||
               game.BrickAt(c);
    };
    std::vector<GridCoord> best;
    int bestScore = -1;
    for (GridCoord place : free) {
        int cleared = 0;
        AfterPlacing(slot, place, cleared);
        // Clearing lines first, then fitting snugly against bricks and edges.
        int snug = 0;
        for (GridCoord d : shape) {
            const GridCoord c{place.x + d.x, place.y + d.y};
            for (GridCoord n : {GridCoord{c.x + 1, c.y}, GridCoord{c.x - 1, c.y},
                                GridCoord{c.x, c.y + 1}, GridCoord{c.x, c.y - 1}})
                snug += blocked(n);
        }
        // A figure of nine bricks has at most 36 blocked sides, so even one cleared cell, worth
        // 100, outweighs any fit.
        const int score = cleared * 100 + snug;
        // A better score empties the list and an equal one joins it: scores 2, 5, 5, 3 leave the
        // two places with 5. Starting from -1 lets in a first place that scores 0.
        if (score > bestScore) best.clear();
        if (score >= bestScore) {
            bestScore = score;
            best.push_back(place);
        }
    }
    return PickOne(best, random);
}

// Finds a place for the first brick that the game has to refuse, by leaving out what
// FreePlacements lists.
GridCoord BlocksPlayer::RefusedTarget(int slot, std::mt19937_64& random) const {
    const GameController1010& game = Game();
    const std::vector<GridCoord> free = FreePlacements(slot);
    const std::vector<GridCoord> shape = FigureShape(slot);
    // Within one cell of the board, where a finger can still be: over a taken cell, or with a
    // brick past the edge.
    std::vector<GridCoord> overTaken, pastEdge;
    // On a board ten wide, x runs from -1 to 10, one cell beyond each edge.
    for (int x = -1; x <= game.bricksCount.x; ++x) {
        for (int y = -1; y <= game.bricksCount.y; ++y) {
            const GridCoord place{x, y};
            if (std::find(free.begin(), free.end(), place) != free.end()) continue;
            bool outside = false;
            for (GridCoord d : shape) {
                const GridCoord c{x + d.x, y + d.y};
                outside = outside || c.x < -1 || c.y < -1 || c.x > game.bricksCount.x ||
                          c.y > game.bricksCount.y;
            }
            if (outside) continue;
            const bool onBoard =
                x >= 0 && y >= 0 && x < game.bricksCount.x && y < game.bricksCount.y;
            (onBoard && game.BrickAt(place) ? overTaken : pastEdge).push_back(place);
        }
    }
    // An even choice between the two kinds when both exist, however many places each has.
    if (!overTaken.empty() && (pastEdge.empty() || Chance(0.5, random)))
        return PickOne(overTaken, random);
    return PickOne(pastEdge, random);
}

}  // namespace quorvel
