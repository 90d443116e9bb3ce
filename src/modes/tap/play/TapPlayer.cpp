/*
 * Plays random moves through the headless driver and checks each result against the controller's
 * board model. PlayMove waits for the board to settle, sorts the cells by whether they have an
 * equal neighbour, taps one, waits again and compares score, views and model. Each check returns a
 * sentence saying what went wrong, or an empty string for success, and PlayMove hands the first
 * problem on to its caller.
 */
#include "modes/tap/play/TapPlayer.h"

#include <algorithm>
#include <cmath>

#include "board/NumberedBrick.h"
#include "engine/Animator.h"
#include "engine/ViewObject.h"
#include "modes/tap/GameController_Get11.h"
#include "progress/GameState.h"

namespace quorvel {

namespace {
// Longer than a merge walk, its settling and the refill together, so a second tap can land in
// any of them.
constexpr int MidMoveFrames = 60;
}  // namespace

GameController_Get11& TapPlayer::Game() const {
    return ModePlayer::Game<GameController_Get11>();
}

Point2 TapPlayer::CellCenter(GridCoord cell) const {
    return Game().CellWorldCenter(cell);
}

// Splits the bricks by whether a side neighbour shows the same number, so MergingCells and
// LoneCells together hold each brick once. A cell without a brick is in neither list.
std::vector<GridCoord> TapPlayer::Cells(bool merging) const {
    const GameController_Get11& game = Game();
    std::vector<GridCoord> cells;
    for (int x = 0; x < game.bricksCount.x; ++x) {
        for (int y = 0; y < game.bricksCount.y; ++y) {
            const NumberedBrick* brick = game.BrickAt({x, y});
            if (!brick) continue;
            bool equal = false;
            for (GridCoord n : game.GetAdjacentCoords({x, y})) {
                const NumberedBrick* other = game.BrickAt(n);
                equal = equal || (other && other->Number() == brick->Number());
            }
            if (equal == merging) cells.push_back({x, y});
        }
    }
    return cells;
}

std::vector<GridCoord> TapPlayer::MergingCells() const {
    return Cells(true);
}

std::vector<GridCoord> TapPlayer::LoneCells() const {
    return Cells(false);
}

void TapPlayer::TapCell(GridCoord cell) {
    driver_.Tap(CellCenter(cell));
}

// Tests before each tick, so a board that is already settled costs no frame. The limit counts
// simulated frame time, not real time.
bool TapPlayer::WaitUntilReady(double seconds) {
    for (double t = 0.0; t < seconds; t += HeadlessDriver::FrameSeconds) {
        if (IsGameOver() || Game().IsBoardSettled()) return true;
        driver_.Tick();
    }
    return false;
}

std::vector<int> TapPlayer::LiveBoard() const {
    const GameController_Get11& game = Game();
    const GridCoord count = game.bricksCount;
    std::vector<int> numbers(static_cast<size_t>(count.x * count.y), 0);
    const ViewObject& field = *game.fieldTransform;
    for (size_t i = 0; i < field.ChildCount(); ++i) {
        const ViewObject& view = field.Child(i);
        const auto* brick = view.GetComponent<NumberedBrick>();
        // A brick marked destroyed may still be a child of the field; counting it could fill a
        // cell twice or leave a view that fits no cell.
        if (!brick || brick->IsDestroyed()) continue;
        const Point2 at = view.Rect().anchoredPosition;
        bool placed = false;
        for (int x = 0; x < count.x && !placed; ++x) {
            for (int y = 0; y < count.y && !placed; ++y) {
                const Point2 cell = game.GetBrickPosition(ToPoint2({x, y}));
                // Half a unit on each axis absorbs rounding: for a cell at 60, a view at 60.4
                // stands on it and one at 61 does not.
                if (std::abs(cell.x - at.x) > 0.5f || std::abs(cell.y - at.y) > 0.5f) continue;
                int& entry = numbers[GameState::FieldIndex({x, y}, count.y)];
                if (entry != 0) return {};
                entry = brick->Number();
                placed = true;
            }
        }
        if (!placed) return {};
    }
    return numbers;
}

std::string TapPlayer::CompareWithStored(const std::string& stored) const {
    GameState state;
    if (!state.ReadJson(stored)) return "the save is not readable";
    if (state.GetField() != Game().FieldNumbers()) return "the saved board is not the live board";
    return "";
}

// Call this only after WaitUntilReady has succeeded: a view still falling between cells makes
// LiveBoard return an empty list, which is reported as a mismatch with the model.
std::string TapPlayer::CheckSettledBoard() const {
    const std::vector<int> model = Game().FieldNumbers();
    if (LiveBoard() != model) return "the brick views do not stand where the board model says";
    if (std::find(model.begin(), model.end(), 0) != model.end()) return "the board is not full";
    if (MergingCells().empty() != IsGameOver())
        return IsGameOver() ? "the game ended with a move left"
                            : "no move is left, yet the game goes on";
    return "";
}

std::string TapPlayer::PlayLoneTap(GridCoord cell) {
    const std::vector<int> before = Game().FieldNumbers();
    const int score = LiveScore();
    TapCell(cell);
    ++counts.refused;
    // The nudge is looked for straight after the tap, before any waiting, because its clip could
    // be over once the board has settled.
    const NumberedBrick* brick = Game().BrickAt(cell);
    const Animator* animator = brick ? brick->Object().GetComponent<Animator>() : nullptr;
    if (!animator || !animator->IsPlaying() ||
        animator->CurrentClip() != GameController_Get11::NudgeTrigger)
        return "a tap without an equal neighbour did not nudge its brick";
    if (!WaitUntilReady()) return "the board never settled after a tap without a merge";
    if (Game().FieldNumbers() != before || LiveScore() != score)
        return "a tap without an equal neighbour changed the game";
    return CheckSettledBoard();
}

std::string TapPlayer::PlayMove(std::mt19937_64& random) {
    if (!WaitUntilReady()) return "the board never settled before a move";
    if (IsGameOver()) return "";
    const std::vector<GridCoord> merging = MergingCells();
    // Besides reporting the missed game over, this keeps PickOne below from getting an empty list.
    if (merging.empty()) return "no move is left, yet the game goes on";
    const std::vector<GridCoord> lone = LoneCells();
    // About one move in ten goes to a brick without an equal neighbour, provided there is one.
    if (!lone.empty() && Chance(0.1, random)) return PlayLoneTap(PickOne(lone, random));

    const GridCoord cell = PickOne(merging, random);
    // Number and score are read before the tap because the merge changes both. Tapping a 3 at
    // score 10 must end at 14, however many bricks joined.
    const int number = Game().BrickAt(cell)->Number();
    const int score = LiveScore();
    TapCell(cell);
    ++counts.placements;
    if (!Game().isAnimating) return "a tap on a brick with an equal neighbour was not taken";
    if (Chance(0.3, random)) {
        // Another brick of the board as it was, tapped while this move (or the game over it
        // ended in) still holds the lock: the mode must ignore it.
        driver_.RunFrames(1 + Pick(MidMoveFrames, random));
        // The move may have finished during those frames. A tap would then start a second real
        // move, and the score check below would fail.
        if (Game().isAnimating) {
            TapCell(PickOne(merging, random));
            ++counts.refused;
        }
    }
    if (!WaitUntilReady()) return "the board never settled after a merge";
    if (LiveScore() != score + number + 1)
        return "the score did not grow by exactly the merged brick's new number";
    return CheckSettledBoard();
}

}  // namespace quorvel
