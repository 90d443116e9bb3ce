/*
 * Plays the mode by sending touches and keys through driver_ and compares the live game with what
 * each command should have done. PlayMove runs one move: it waits until a brick can be steered,
 * picks a column, steers with one input source, drops the brick and ticks until another brick is
 * under control or the game is over. Expectations are worked out from the controller's cells,
 * mostly before the input is sent, because the input changes them. Steer, Drop and PlayMove return
 * an empty string on success and a description of the problem otherwise; the first problem ends
 * the move.
 */
#include "modes/falling/play/FallingPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/NumberedBrick.h"
#include "engine/ViewObject.h"
#include "modes/falling/GameController_2048Bricks.h"
#include "modes/falling/GameState2048Bricks.h"
#include "modes/falling/PointerInputController.h"

namespace quorvel {

namespace {
// Draws from [0, 1), so a test such as "below 0.3" holds for about 30 percent of the draws.
double Uniform(std::mt19937_64& random) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(random);
}

// The result is dereferenced unchecked: the mode's object must have a PointerInputController on it
// or below it.
PointerInputController& SwipeArea(const GameController_2048Bricks& game) {
    return *game.Object().GetComponentInChildren<PointerInputController>();
}

// Frames between two down commands of a player who keeps pressing.
constexpr int DownRepeatFrames = 5;
// More than a brick can take to come down the board at the ordinary pace.
constexpr int MaxDownCommands = 120;
}  // namespace

GameController_2048Bricks& FallingPlayer::Game() const {
    return ModePlayer::Game<GameController_2048Bricks>();
}

Point2 FallingPlayer::ColumnPoint(int column) const {
    const GameController_2048Bricks& game = Game();
    return game.CellWorldCenter({column, game.currentBrick.y});
}

Point2 FallingPlayer::SwipePoint() const {
    return SwipeArea(Game()).Object().Position();
}

float FallingPlayer::MovePixels() const {
    return PointerInputController::ScreenPixels(SwipeArea(Game()).moveThreshold);
}

float FallingPlayer::SwipePixels() const {
    return PointerInputController::ScreenPixels(SwipeArea(Game()).swipeThreshold);
}

std::pair<int, int> FallingPlayer::ReachableColumns() const {
    const GameController_2048Bricks& game = Game();
    const GridCoord at = game.currentBrick;
    // Walks outwards from the brick and stops at the wall or before the first taken cell. On a row
    // of five columns with the brick in 2 and another in 4, the result is {0, 3}.
    int lo = at.x, hi = at.x;
    while (lo > 0 && !game.BrickAt({lo - 1, at.y})) --lo;
    while (hi + 1 < game.bricksCount.x && !game.BrickAt({hi + 1, at.y})) ++hi;
    return {lo, hi};
}

void FallingPlayer::TapColumn(int column) {
    driver_.Tap(ColumnPoint(column));
}

void FallingPlayer::DragAcross(int from, int to) {
    const Point2 start = ColumnPoint(from);
    const Point2 end = ColumnPoint(to);
    // Short steps, so the finger passes over every strip on the way.
    const float step = Game().CellWorldSize().x / 3.0f;
    // At least two steps, even when both ends are the same strip. With strips one cell width
    // apart, a drag over three columns takes about nine steps of one frame each.
    const int steps = std::max(2, static_cast<int>(std::ceil((end - start).Length() / step)));
    driver_.Drag(start, end, steps * HeadlessDriver::FrameSeconds);
}

void FallingPlayer::PressKey(Key key) {
    driver_.KeyDown(key);
}

void FallingPlayer::SwipeColumns(int columns) {
    const Point2 from = SwipePoint();
    const float threshold = MovePixels();
    // Ten steps per threshold: the drag reaches each threshold within a tenth of one, so
    // `columns` commands come before the last half threshold.
    constexpr int StepsPerThreshold = 10;
    const float direction = columns < 0 ? -1.0f : 1.0f;
    // One column gives (1 * 2 + 1) * 10 / 2 = 15 steps, which is 1.5 thresholds; the last half is
    // too short to raise another command.
    const int steps = (std::abs(columns) * 2 + 1) * StepsPerThreshold / 2;
    driver_.PointerDown(from);
    for (int i = 1; i <= steps; ++i) {
        const float dx = direction * threshold * static_cast<float>(i) / StepsPerThreshold;
        driver_.PointerMove(from + Point2{dx, 0.0f});
    }
    driver_.PointerUp(from + Point2{direction * threshold * steps / StepsPerThreshold, 0.0f});
}

void FallingPlayer::Flick(float pixels) {
    const Point2 from = SwipePoint();
    driver_.PointerDown(from);
    // No drag is sent in between, so the release is judged as a click by its distance from the
    // press; 0 pixels gives Down.
    driver_.PointerUp(from + Point2{pixels, 0.0f});
}

void FallingPlayer::SwipeDown() {
    const ViewObject& area = SwipeArea(Game()).Object();
    const auto corners = area.GetWorldCorners();
    const Point2 from{SwipePoint().x, corners[1].y - 2.0f};
    // One and a half thresholds raise a single Down: once the first threshold is passed, at most
    // half of one is left.
    driver_.Drag(from, from - Point2{0.0f, MovePixels() * 1.5f}, 0.15);
}

bool FallingPlayer::Steerable() const {
    const GameController_2048Bricks& game = Game();
    return !game.IsAnimating() && !game.isFalling && game.BrickAt(game.currentBrick);
}

// A finished game also counts as ready, so a caller has to test IsGameOver before it touches the
// brick, as PlayMove does.
bool FallingPlayer::WaitUntilReady(double seconds) {
    for (double t = 0.0; t < seconds; t += HeadlessDriver::FrameSeconds) {
        if (IsGameOver() || Steerable()) return true;
        driver_.Tick();
    }
    return false;
}

std::vector<int> FallingPlayer::LiveBoard() const {
    return Game().FieldNumbers();
}

std::string FallingPlayer::CompareWithStored(const std::string& stored) const {
    if (std::string problem = ModePlayer::CompareWithStored(stored); !problem.empty())
        return problem;
    // The stored text is read into a separate state, so the comparison leaves the running game
    // unchanged.
    GameState2048Bricks state;
    state.ReadJson(stored);
    const GameController_2048Bricks& game = Game();
    if (state.CurrentBrick() != game.currentBrick)
        return "the saved current brick is not the live one";
    if (state.NextBrick() != game.nextBrick->Number())
        return "the saved preview is not the live one";
    return "";
}

int FallingPlayer::LandingRow(int column) const {
    const GameController_2048Bricks& game = Game();
    // The search starts on the brick's current row and never tests that cell itself, so the column
    // must be reachable on this row. From row 6 above a topmost brick on row 2, the result is 3.
    int row = game.currentBrick.y;
    while (row > 0 && !game.BrickAt({column, row - 1})) --row;
    return row;
}

int FallingPlayer::ChooseColumn(std::mt19937_64& random) const {
    const GameController_2048Bricks& game = Game();
    // A quarter of the choices ignore reachability, which is how targets behind another brick come
    // up and refusals get exercised.
    if (Chance(0.25, random)) return Pick(game.bricksCount.x, random);
    const auto [lo, hi] = ReachableColumns();
    const int number = game.BrickAt(game.currentBrick)->Number();
    std::vector<int> best;
    // Starting at -1 lets the first column in even with no equal neighbour, so the list is never
    // empty when one is picked from it.
    int bestTouches = -1;
    for (int column = lo; column <= hi; ++column) {
        const int row = LandingRow(column);
        int touches = 0;
        // These cells may lie off the board, such as row -1 under a landing on row 0, so BrickAt
        // has to accept them and give null.
        for (GridCoord n :
             {GridCoord{column, row - 1}, GridCoord{column - 1, row}, GridCoord{column + 1, row}}) {
            const NumberedBrick* other = game.BrickAt(n);
            touches += other && other->Number() == number;
        }
        // A better column empties the list and an equal one joins it: scores 0, 1, 1, 0 leave the
        // second and third columns to choose from.
        if (touches > bestTouches) best.clear();
        if (touches >= bestTouches) {
            bestTouches = touches;
            best.push_back(column);
        }
    }
    return best[static_cast<size_t>(Pick(static_cast<int>(best.size()), random))];
}

// The caller passes the row on which the brick should be if nothing else moved it; on another row,
// or after the game has ended, no verdict is given. A refusal is counted only once the column has
// been found unchanged.
std::string FallingPlayer::Expect(const char* command, int row, int expected, bool refused) {
    if (IsGameOver()) return "";
    const GameController_2048Bricks& game = Game();
    // A natural step or a landing during a longer command changes what the row allowed.
    if (game.currentBrick.y != row) return "";
    if (game.currentBrick.x != expected)
        return std::string(command) +
               (refused ? " that must be refused moved the brick" : " left the brick off column ") +
               (refused ? "" : std::to_string(expected));
    if (refused) ++counts.refused;
    return "";
}

std::string FallingPlayer::Steer(int target, std::mt19937_64& random) {
    GameController_2048Bricks& game = Game();
    const int current = game.currentBrick.x;
    const int row = game.currentBrick.y;
    const auto [lo, hi] = ReachableColumns();
    // Commands that go column by column stop at the last free one, while a tap is all or nothing.
    // With the brick in 2, a target of 4 and column 4 taken, a drag should end in 3 but a tap
    // should leave it in 2.
    const int reachable = std::clamp(target, lo, hi);
    // About 30 percent taps, 15 percent drags over the strips, 30 percent arrow keys and 25
    // percent the swipe area.
    const double source = Uniform(random);

    if (source < 0.3) {
        // A tap jumps all the way or not at all, and drops the brick in either case.
        const bool blocked = reachable != target;
        TapColumn(target);
        if (!game.IsAnimating() && !game.isFalling) return "a tap on a column did not drop";
        // The drop has taken the brick a row down, unless it landed where it was.
        const int now = game.IsAnimating() ? row : row - 1;
        return Expect("a tap on a column", now, blocked ? current : target, blocked);
    }
    if (source < 0.45) {
        DragAcross(current, target);
        // The release drops the brick, so it is on its old row if it landed there or one lower if
        // it began to fall; a longer descent allows no check against the old row's free columns.
        const int now = game.currentBrick.y;
        if (now != row && now != row - 1) return "";
        return Expect("a drag over the strips", now, reachable, false);
    }
    if (source < 0.75) {
        const int direction = target < current ? -1 : 1;
        // The occasional extra press goes one past the target, which may be a wall or a taken cell
        // and then has to be refused.
        int presses = std::abs(target - current) + (Chance(0.2, random) ? 1 : 0);
        for (; presses > 0 && Steerable(); --presses) {
            // Column, row and free neighbour are read anew for each press, as the brick may have
            // descended since the last one.
            const int before = game.currentBrick.x;
            const int next = before + direction;
            const bool free = next >= 0 && next < game.bricksCount.x &&
                              !game.BrickAt({next, game.currentBrick.y});
            const int keyRow = game.currentBrick.y;
            PressKey(direction < 0 ? Key::Left : Key::Right);
            if (std::string problem = Expect("an arrow key", keyRow, free ? next : before, !free);
                !problem.empty())
                return problem;
        }
        return "";
    }
    // There is no sideways swipe of zero columns, and a click here would send Down instead.
    if (target == current) return "";
    if (std::abs(target - current) == 1 && Chance(0.5, random)) {
        // Short of a move threshold, past the swipe threshold: a swipe of one column.
        const float reach = (SwipePixels() + MovePixels()) * 0.5f;
        const int next = target;
        const bool free = !game.BrickAt({next, row});
        Flick(target < current ? -reach : reach);
        return Expect("a swipe", row, free ? next : current, !free);
    }
    SwipeColumns(target - current);
    return Expect("a drag on the swipe area", row, reachable, false);
}

std::string FallingPlayer::Drop(std::mt19937_64& random) {
    GameController_2048Bricks& game = Game();
    // A tap or a drag over the strips in Steer may already have dropped this brick.
    if (!Steerable()) return "";
    // About 55 percent tap, 20 percent press the down key, 15 percent use the swipe area, and the
    // remaining 10 percent let the brick descend by itself.
    const double way = Uniform(random);
    if (way < 0.55) {
        TapColumn(game.currentBrick.x);
        if (!game.IsAnimating() && !game.isFalling)
            return "a tap on the brick's column did not drop";
        return "";
    }
    if (way < 0.9) {
        // Down commands without a tap before them: each hurries the next step only. They stop
        // when the brick lands: the next brick is the next move's.
        const bool keys = way < 0.75;
        // The brick itself is remembered, since currentBrick is only a cell and changes with each
        // step.
        const Ref<NumberedBrick> brick = game.BrickAt(game.currentBrick);
        for (int i = 0;
             i < MaxDownCommands && Steerable() && game.BrickAt(game.currentBrick) == brick.Get();
             ++i) {
            if (keys)
                PressKey(Key::Down);
            else if (i % 2 == 0)
                Flick(0.0f);
            else
                SwipeDown();
            if (game.isFalling) return "a down command without a tap started a fast fall";
            driver_.RunFrames(DownRepeatFrames);
        }
    }
    return "";
}

std::string FallingPlayer::PlayMove(std::mt19937_64& random) {
    if (!WaitUntilReady()) return "the mode never took the next brick";
    if (IsGameOver()) return "";
    GameController_2048Bricks& game = Game();
    // Both are noted before steering: after the landing, the cell holds another brick and the
    // preview another number.
    const Ref<NumberedBrick> brick = game.BrickAt(game.currentBrick);
    const int preview = game.nextBrick->Number();

    if (std::string problem = Steer(ChooseColumn(random), random); !problem.empty()) return problem;
    if (std::string problem = Drop(random); !problem.empty()) return problem;

    // Until the brick has landed, the board has settled and the next one has come in.
    for (double t = 0.0; t < SettleSeconds; t += HeadlessDriver::FrameSeconds) {
        if (IsGameOver()) break;
        // This is tested before each tick, so the new brick is caught before it can take a step
        // and the spawn cell check below holds.
        if (Steerable() && game.BrickAt(game.currentBrick) != brick.Get()) break;
        driver_.Tick();
    }
    if (!IsGameOver()) {
        // The loop also ends when its time runs out, so its condition is tested again here.
        if (!Steerable() || game.BrickAt(game.currentBrick) == brick.Get())
            return "the brick never landed or the next never came";
        if (game.currentBrick != game.SpawnCell()) return "the next brick came in off the top";
        if (game.BrickAt(game.currentBrick)->Number() != preview)
            return "the next brick is not the preview's number";
    }
    // A brick whose landing ended the game counts as placed too.
    ++counts.placements;
    return "";
}

}  // namespace quorvel
