/*
 * Picks moves on the path board, plays them as taps and reports the first broken rule as text; an
 * empty string means nothing was wrong. PlayMove waits for a settled board, chooses a move and
 * hands it to Refused or Legal, which note the controller's state before tapping and compare it
 * afterwards. Planning runs on a copied grid of numbers, so trying a move out leaves the board
 * alone. Legal may also start the two disturbing checks, a second move during the walk and a tap
 * during the drops, before it judges how the move ended.
 */
#include "modes/path/play/PathPlayer.h"

#include <algorithm>

#include "board/Grid.h"
#include "board/NumberedBrick.h"
#include "board/WaveAlgorithm.h"
#include "engine/Animator.h"
#include "engine/ViewObject.h"
#include "modes/path/GameController.h"
#include "modes/path/NoPathWarning.h"
#include "progress/GameState.h"

namespace quorvel {

namespace {

// The board's numbers as a grid, for the searches the player plans with.
Grid<int> NumberGrid(const GameController& game) {
    // A snapshot: cells without a brick are not written and count as 0, the value the searches
    // take for empty.
    Grid<int> grid(game.bricksCount.x, game.bricksCount.y);
    for (int x = 0; x < game.bricksCount.x; ++x)
        for (int y = 0; y < game.bricksCount.y; ++y)
            if (NumberedBrick* brick = game.BrickAt({x, y})) grid[{x, y}] = brick->Number();
    return grid;
}

const Animator* AnimatorOf(const NumberedBrick& brick) {
    return brick.Object().GetComponent<Animator>();
}
}  // namespace

GameController& PathPlayer::Game() const {
    return ModePlayer::Game<GameController>();
}

Point2 PathPlayer::CellCenter(GridCoord cell) const {
    return Game().CellWorldCenter(cell);
}

void PathPlayer::Tap(GridCoord cell) {
    driver_.Tap(CellCenter(cell));
}

void PathPlayer::Play(const Move& move) {
    Tap(move.from);
    Tap(move.to);
}

// Floods the empty cells around each brick once, then pairs the brick with every empty cell whose
// membership in that area equals `reachable`. The two calls therefore split all pairs of brick and
// empty cell between them, with no pair in both.
std::vector<PathPlayer::Move> PathPlayer::Moves(bool reachable) const {
    const GameController& game = Game();
    const Grid<int> grid = NumberGrid(game);
    // Neighbours come from the controller, so the search follows the adjacency of the board being
    // played.
    auto adjacent = [&game](GridCoord c) { return game.GetAdjacentCoords(c); };
    std::vector<Move> moves;
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            if (grid[{x, y}] == 0) continue;
            const std::vector<GridCoord> area =
                WaveAlgorithm::GetArea(grid, {x, y}, adjacent, [](int n) { return n == 0; });
            for (int tx = 0; tx < grid.Width(); ++tx) {
                for (int ty = 0; ty < grid.Height(); ++ty) {
                    const GridCoord to{tx, ty};
                    if (grid[to] != 0) continue;
                    const bool inArea = std::find(area.begin(), area.end(), to) != area.end();
                    if (inArea == reachable) moves.push_back({{x, y}, to});
                }
            }
        }
    }
    return moves;
}

// Plays the move on the copied grid and measures the group of equal numbers around the
// destination. With bricksToMerge at 4, an area of 4 cells merges and one of 3 does not.
bool PathPlayer::Merges(const Move& move) const {
    const GameController& game = Game();
    Grid<int> grid = NumberGrid(game);
    const int number = grid[move.from];
    // The source is emptied first; otherwise a move to a neighbouring cell would count the same
    // brick twice.
    grid[move.from] = 0;
    grid[move.to] = number;
    auto adjacent = [&game](GridCoord c) { return game.GetAdjacentCoords(c); };
    const auto area =
        WaveAlgorithm::GetArea(grid, move.to, adjacent, [number](int n) { return n == number; });
    return static_cast<int>(area.size()) >= game.bricksToMerge;
}

std::optional<PathPlayer::Move> PathPlayer::Choose(std::mt19937_64& random) const {
    const std::vector<Move> moves = Moves(true);
    if (moves.empty()) return std::nullopt;
    std::vector<Move> merging;
    for (const Move& move : moves)
        if (Merges(move)) merging.push_back(move);
    // The second pick draws from all moves, merging ones included, so merges come up more often
    // than 0.7: with 2 merging moves out of 10 the share is 0.7 + 0.3 * 0.2 = 0.76.
    if (!merging.empty() && Chance(0.7, random)) return PickOne(merging, random);
    return PickOne(moves, random);
}

// Time is counted in simulated frames, and a board that is already settled costs none. A finished
// game also counts as ready, so callers must still ask IsGameOver before they move.
bool PathPlayer::WaitUntilReady(double seconds) {
    for (double t = 0.0; t < seconds; t += HeadlessDriver::FrameSeconds) {
        if (IsGameOver() || Game().IsBoardSettled()) return true;
        driver_.Tick();
    }
    return false;
}

std::vector<int> PathPlayer::LiveBoard() const {
    return Game().FieldNumbers();
}

std::string PathPlayer::PlayMove(std::mt19937_64& random) {
    if (!WaitUntilReady()) return "the board never settled before a move";
    if (IsGameOver()) return "";
    const std::optional<Move> move = Choose(random);
    // A board that is not full holds an empty cell next to some brick.
    if (!move) return "no brick can move on a board that is not over";

    // A refused tap takes the place of the move: when some pair is unreachable, about one call in
    // ten ends here without a legal move.
    const std::vector<Move> unreachable = Moves(false);
    if (!unreachable.empty() && Chance(0.1, random)) return Refused(PickOne(unreachable, random));
    // This check leaves the brick selected, and Legal then taps it once more. That works because a
    // repeated tap on a selected brick must keep it selected.
    if (Chance(0.05, random)) {
        if (std::string problem = TapSelectedAgain(*move); !problem.empty()) return problem;
    }
    return Legal(*move, random);
}

std::string PathPlayer::Refused(const Move& move) {
    GameController& game = Game();
    // Copied before the taps, as LiveBoard reads the running game and would show only the result
    // afterwards.
    const std::vector<int> before = LiveBoard();
    Play(move);
    ++counts.refused;
    if (LiveBoard() != before) return "a move to a cell the brick cannot reach changed the board";
    if (game.currentBrick) return "a refused move kept its selection";
    // A missing warning, a missing animator and an animator that is idle or on another clip all
    // end in the same report.
    auto* warning = game.Object().GetComponentInChildren<NoPathWarning>();
    const Animator* animator = warning ? warning->GetComponent<Animator>() : nullptr;
    if (!animator || !animator->IsPlaying() ||
        animator->CurrentClip() != NoPathWarning::PlayTrigger)
        return "a refused move did not play the warning";
    return WaitUntilReady() ? "" : "the board never settled after a refused move";
}

std::string PathPlayer::TapSelectedAgain(const Move& move) {
    GameController& game = Game();
    NumberedBrick* brick = game.BrickAt(move.from);
    // The first tap selects the brick; the second is the one under test.
    Tap(move.from);
    Tap(move.from);
    const Animator* animator = brick ? AnimatorOf(*brick) : nullptr;
    if (!brick || game.currentBrick.Get() != brick || !animator ||
        animator->CurrentClip() != "Blink")
        return "a second tap on the selected brick did not leave it selected and blinking";
    return "";
}

std::string PathPlayer::Legal(const Move& move, std::mt19937_64& random) {
    GameController& game = Game();
    NumberedBrick* brick = game.BrickAt(move.from);
    // The Ref goes null when the brick is destroyed, which the walk loop tests after each frame;
    // the plain pointer serves to compare identity.
    Ref<NumberedBrick> walker(brick);
    // Everything down to the empty count must be read before the first tap: Merges needs the brick
    // still on its source cell, and the rest is the baseline for judging the drops.
    const bool merges = Merges(move);
    const std::vector<Ref<NumberedBrick>> preview = game.nextBricks;
    const int score = LiveScore();
    const int bricks = BrickCount();
    const int empty = game.bricksCount.x * game.bricksCount.y - bricks;
    Tap(move.from);
    if (game.currentBrick.Get() != brick) return "a tap on a brick did not select it";
    Tap(move.to);
    ++counts.placements;
    // The grid must change with the tap itself, while the drawn brick still has its whole walk
    // ahead.
    if (game.BrickAt(move.to) != brick || game.BrickAt(move.from))
        return "a move to a cell the brick can reach was not made on the board at once";
    if (game.currentBrick) return "a move kept its selection";
    // The first leg goes to the cell the brick stands on, so it is still there.
    const float cell = std::min(game.CellWorldSize().x, game.CellWorldSize().y);
    if ((brick->Object().Position() - CellCenter(move.from)).Length() > cell * 0.25f)
        return "the moved brick did not start its walk from its cell";

    if (Chance(0.25, random)) {
        if (std::string problem = SecondMoveDuringTheWalk(move, random); !problem.empty())
            return problem;
    }
    // A walk, not a jump: no frame moves the brick farther than one cell.
    Point2 last = brick->Object().Position();
    // Position is compared frame by frame, and a step of exactly one cell still passes. The
    // reference is tested again after the tick because the brick may vanish in that very frame.
    while (walker && game.IsWalking(*walker)) {
        driver_.Tick();
        if (!walker) break;
        const Point2 now = walker->Object().Position();
        if ((now - last).Length() > cell * 1.01f)
            return "the moved brick jumped instead of walking";
        last = now;
    }
    if (Chance(0.2, random)) {
        if (std::string problem = TapWhileDropping(random); !problem.empty()) return problem;
    }
    if (!WaitUntilReady()) return "the board never settled after a move";
    if (static_cast<int>(game.nextBricks.size()) != game.nextBricksCount)
        return "the preview row does not hold its bricks";
    // The move's own drops have come before the next move: the preview it showed has dropped
    // (a merge keeps it), and with no merge among the drops each one is on the board.
    const bool dealt = std::none_of(preview.begin(), preview.end(),
                                    [](const Ref<NumberedBrick>& b) { return b.Get(); });
    // Exactly one of the two must hold, so equality is the failure: both true means a merging move
    // used up the preview, both false means a plain move left some of it undropped.
    if (dealt == merges)
        return merges ? "a move that merged dropped the preview" : "a move brought no drops";
    // An unchanged score shows that no drop merged. With 3 drops, 70 bricks on 81 cells must
    // become 73, but 79 bricks must become 81, since only 2 cells were free.
    if (!merges && LiveScore() == score &&
        BrickCount() != bricks + std::min(game.nextBricksCount, empty))
        return "a move's drops are not all on the board";
    return "";
}

int PathPlayer::BrickCount() const {
    const std::vector<int> board = LiveBoard();
    return static_cast<int>(std::count_if(board.begin(), board.end(), [](int n) { return n > 0; }));
}

std::string PathPlayer::SecondMoveDuringTheWalk(const Move& first, std::mt19937_64& random) {
    GameController& game = Game();
    NumberedBrick* walking = game.BrickAt(first.to);
    // The walk may already be over, which leaves nothing to test and is no failure.
    if (!walking || !game.IsWalking(*walking)) return "";
    // The walking brick cannot be taken up again.
    driver_.Tap(walking->Object().Position());
    if (game.currentBrick.Get() == walking) return "a walking brick was selected";

    // A finger on a cell the walking brick is drawn over taps the brick, not the cell.
    const float cell = std::min(game.CellWorldSize().x, game.CellWorldSize().y);
    auto covered = [&](GridCoord c) {
        return (walking->Object().Position() - CellCenter(c)).Length() < cell;
    };
    std::vector<Move> moves;
    // The board already holds the first move, so these moves are planned around the walking
    // brick's destination. That brick itself is left out as a source.
    for (const Move& move : Moves(true))
        if (move.from != first.to && !covered(move.from) && !covered(move.to))
            moves.push_back(move);
    if (moves.empty()) return "";
    const Move second = PickOne(moves, random);
    NumberedBrick* brick = game.BrickAt(second.from);
    Tap(second.from);
    if (game.currentBrick.Get() != brick)
        return "a brick tapped while another walks was not selected";
    // The first move's merge or drops are still to come: the second is not taken, and its
    // brick stays selected for when they are done. (The walk may end during the tap; the lock
    // then ignores it.)
    Tap(second.to);
    ++counts.special;
    // The target is compared with this brick instead of being tested for emptiness, so another
    // brick dropped there does not count as a failure.
    if (game.BrickAt(second.from) != brick || game.BrickAt(second.to) == brick)
        return "a move was taken while another brick walked";
    if (game.currentBrick.Get() != brick)
        return "a move refused while another brick walks dropped the selection";
    return "";
}

std::string PathPlayer::TapWhileDropping(std::mt19937_64& random) {
    GameController& game = Game();
    // Waits for the merge or drop animation to begin; a board that settles first offers no moment
    // to test.
    for (double t = 0.0; t < SettleSeconds && !game.isAnimating;
         t += HeadlessDriver::FrameSeconds) {
        if (game.IsBoardSettled()) return "";
        driver_.Tick();
    }
    if (IsGameOver()) return "";
    std::vector<GridCoord> bricks;
    for (int x = 0; x < game.bricksCount.x; ++x)
        for (int y = 0; y < game.bricksCount.y; ++y)
            if (game.BrickAt({x, y})) bricks.push_back({x, y});
    if (bricks.empty()) return "";
    // The selection need not be empty here, because a second move refused during the walk keeps
    // its brick selected. The tap must simply leave it as it was.
    const Ref<NumberedBrick> selected = game.currentBrick;
    Tap(PickOne(bricks, random));
    if (game.currentBrick != selected)
        return "a tap on a brick was taken while the board was merging or dropping";
    return "";
}

}  // namespace quorvel
