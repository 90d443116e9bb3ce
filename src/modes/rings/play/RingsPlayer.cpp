/*
 * Drives a running rings game with pointer drags and checks what comes of them on the live board,
 * the score, the piece and the store. PlayMove makes one move: it waits for a piece at home, drops
 * it on a fitting cell or on a target that must refuse it, and hands over to DuringLines when the
 * drop leaves no piece on offer. Problems come back as text, an empty string meaning success. The
 * game and the piece are looked up afresh instead of being stored, since a drop replaces the piece
 * and a reload rebuilds the scene.
 */
#include "modes/rings/play/RingsPlayer.h"

#include <algorithm>

#include "engine/PrefStore.h"
#include "engine/ViewObject.h"
#include "modes/rings/GameController_Rings.h"
#include "modes/rings/GameStateRings.h"
#include "modes/rings/NextRingController.h"

namespace quorvel {

namespace {

std::vector<RingStates> SavedCells(const GameStateRings& state) {
    std::vector<RingStates> cells;
    for (const auto& ring : state.GetRings()) {
        // Starting from the empty states and copying at most that many values means a short saved
        // ring is padded with empty slots and a long one is cut, so the copy stays in bounds.
        RingStates states = RingsController::EmptyStates;
        std::copy_n(ring->State.begin(), std::min(ring->State.size(), states.size()),
                    states.begin());
        cells.push_back(states);
    }
    return cells;
}
}  // namespace

GameController_Rings& RingsPlayer::Game() const {
    return ModePlayer::Game<GameController_Rings>();
}

NextRingController* RingsPlayer::Piece() const {
    NextRingController* piece = Game().nextRing.Get();
    // A piece marked for destruction still exists for a moment; counting it as none lets callers
    // see right after a drop that nothing is on offer.
    return piece && !piece->Object().IsDestroyPending() ? piece : nullptr;
}

Point2 RingsPlayer::CellCenter(GridCoord cell) const {
    return Game().CellWorldCenter(cell);
}

Point2 RingsPlayer::HomePoint() const {
    // Taken from the piece's parent, not the piece, so the point is also known while no piece is
    // on offer; DuringLines drags from it then.
    return Game().nextRingParent->Position();
}

Point2 RingsPlayer::ReleasePointFor(Point2 pieceCentre) const {
    const NextRingController* piece = Piece();
    return piece ? piece->FingerPointFor(pieceCentre) : pieceCentre;
}

std::vector<GridCoord> RingsPlayer::FreeCells() const {
    std::vector<GridCoord> free;
    const NextRingController* piece = Piece();
    // An empty result means either no piece or no cell that fits, so a caller that must tell them
    // apart also has to ask Piece.
    if (!piece) return free;
    const GameController_Rings& game = Game();
    for (int x = 0; x < game.bricksCount.x; ++x)
        for (int y = 0; y < game.bricksCount.y; ++y)
            if (game.CellAt({x, y})->CanMerge(piece->States())) free.push_back({x, y});
    return free;
}

void RingsPlayer::DropOn(GridCoord cell) {
    DropAt(CellCenter(cell));
}

void RingsPlayer::DropAt(Point2 pieceCentre) {
    DragPointer(HomePoint(), ReleasePointFor(pieceCentre), LiftPixels);
}

bool RingsPlayer::WaitUntilReady(double seconds) {
    // The state is tested before each frame is run, so a game that is already ready costs no
    // frames.
    for (double t = 0.0; t < seconds; t += HeadlessDriver::FrameSeconds) {
        if (IsGameOver()) return true;
        // At home again: a piece still gliding back would not be under the next press.
        if (const NextRingController* piece = Piece();
            piece && piece->Object().RunningRoutineCount() == 0 &&
            (piece->Object().Position() - HomePoint()).Length() < 1.0f)
            return true;
        driver_.Tick();
    }
    return false;
}

std::vector<int> RingsPlayer::Flatten(const std::vector<RingStates>& cells) {
    std::vector<int> flat;
    // With three states per cell, cell i fills positions 3i to 3i+2: the third cell (i = 2) takes
    // 6, 7 and 8.
    for (const RingStates& cell : cells) flat.insert(flat.end(), cell.begin(), cell.end());
    return flat;
}

std::vector<int> RingsPlayer::LiveBoard() const {
    return Flatten(Game().BoardStates());
}

std::optional<RingStates> RingsPlayer::LivePiece() const {
    if (const NextRingController* piece = Piece()) return piece->States();
    return std::nullopt;
}

std::string RingsPlayer::CompareWithStored(const std::string& stored) const {
    // The text is parsed into a state of its own, so the comparison sees what was really stored
    // and not what the running game holds in memory. The first mismatch found is the one returned.
    GameStateRings state;
    if (!state.ReadJson(stored)) return "the save is not readable";
    if (!state.GetField().empty()) return "the rings mode saved a field";
    if (Flatten(SavedCells(state)) != LiveBoard()) return "the saved rings are not the live board";
    if (state.Colors() != Game().currentColorsCount)
        return "the saved colour count is not the live one";
    // While lines are shown no piece is on offer and the saved one is left as it was.
    if (const auto piece = LivePiece()) {
        if (state.GetNextRings() != std::vector<int>(piece->begin(), piece->end()))
            return "the saved piece is not the live piece";
    }
    return "";
}

std::string RingsPlayer::PlayMove(std::mt19937_64& random) {
    if (!WaitUntilReady()) return "the board never settled before a move";
    // The wait also succeeds on game over. Past this check a piece is at home, which Choose and
    // RefusedTarget need because they dereference it.
    if (IsGameOver()) return "";

    const std::vector<GridCoord> free = FreeCells();
    // With no free cell a refusal is the only move left; otherwise about one move in ten tries
    // one.
    const bool refuse = free.empty() || Chance(0.1, random);
    const NextRingController* before = Piece();
    const std::vector<int> boardBefore = LiveBoard();
    if (refuse) {
        DropAt(RefusedTarget(random));
        ++counts.refused;
        // A refused piece must remain the same object, so comparing the pointers is enough to
        // notice that it was taken or replaced.
        if (Piece() != before || LiveBoard() != boardBefore)
            return "a drop that does not fit was taken";
    } else {
        DropOn(Choose(free, random));
        ++counts.placements;
        if (Piece() == before) return "a drop on a cell that can take the piece was refused";
        // After an accepted drop, no piece at all means that lines are being shown; a new piece
        // means the move is simply over.
        if (!Piece()) {
            if (std::string problem = DuringLines(random); !problem.empty()) return problem;
        }
    }
    if (!WaitUntilReady()) return "the board never settled after a drop";
    return "";
}

std::string RingsPlayer::DuringLines(std::mt19937_64& random) {
    const std::vector<int> board = LiveBoard();
    const int score = LiveScore();
    if (Chance(0.3, random)) {
        // Nothing is on offer at home: a drag from there onto the board must change nothing.
        const GameController_Rings& game = Game();
        const Point2 to =
            CellCenter({Pick(game.bricksCount.x, random), Pick(game.bricksCount.y, random)});
        driver_.Drag(HomePoint(), to, 0.15);
        ++counts.refused;
        if (LiveBoard() != board || LiveScore() != score)
            return "a drag while lines were shown changed the board";
    }
    // Asked again because the drag above ran frames, and the display may have ended with a new
    // piece on offer in the meantime.
    if (Chance(0.25, random) && !Piece()) {
        // Closing the game during the display: it resumes with the board and score stored and
        // with the piece that was stored, the one just placed, unless that fits nowhere now.
        const std::string id = Game().StateKey();
        GameStateRings stored;
        // Read before the reload, so that the comparison uses the save as it stood when the game
        // was closed.
        stored.ReadJson(PrefStore::Current().GetString(id));
        driver_.GetEngine().ReloadScene();
        driver_.RunFrames(2);
        ++counts.special;
        if (LiveBoard() != board || LiveScore() != score)
            return "a reload while lines were shown did not resume the stored board and score";
        const auto piece = LivePiece();
        if (!piece) return "a reload while lines were shown offered no piece";
        const std::vector<int> live(piece->begin(), piece->end());
        bool fits = false;
        RingStates saved = RingsController::EmptyStates;
        std::copy_n(stored.GetNextRings().begin(), saved.size(), saved.begin());
        for (int x = 0; x < Game().bricksCount.x; ++x)
            for (int y = 0; y < Game().bricksCount.y; ++y)
                fits = fits || Game().CellAt({x, y})->CanMerge(saved);
        // The stored piece must return if at least one cell can take it. If none can, a different
        // piece is accepted, but it needs a free cell of its own.
        if (fits && live != stored.GetNextRings())
            return "a reload while lines were shown did not offer the stored piece";
        if (!fits && FreeCells().empty()) return "a reload offered a piece that fits nowhere";
    }
    return "";
}

GridCoord RingsPlayer::Choose(const std::vector<GridCoord>& free, std::mt19937_64& random) const {
    if (Chance(0.3, random)) return PickOne(free, random);
    // Most cells that share a line with the target and hold one of the piece's colours.
    const GameController_Rings& game = Game();
    const RingStates piece = Piece()->States();
    const int n = game.bricksCount.x;
    // True for a shared column, row or diagonal. With n = 3, (0,2) and (2,0) both sum to 2, so
    // they lie on the same diagonal, while (0,1) and (1,2) share no line.
    auto sameLine = [n](GridCoord a, GridCoord b) {
        return a.x == b.x || a.y == b.y || (a.x == a.y && b.x == b.y) ||
               (a.x + a.y == n - 1 && b.x + b.y == n - 1);
    };
    std::vector<GridCoord> best;
    // Starting below zero lets the first cell in even with a score of 0, so the list is never
    // empty when there are free cells.
    int bestScore = -1;
    for (GridCoord place : free) {
        int score = 0;
        for (int x = 0; x < n; ++x) {
            for (int y = 0; y < n; ++y) {
                const GridCoord other{x, y};
                if (other == place || !sameLine(place, other)) continue;
                // Counted per slot of the piece: a piece holding one colour twice scores 2 for a
                // single cell with that colour.
                for (int color : piece)
                    if (color != RingsController::emptyColor && game.CellAt(other)->HasColor(color))
                        ++score;
            }
        }
        // A better score discards the cells gathered so far and an equal one joins them, so ties
        // are settled at random.
        if (score > bestScore) best.clear();
        if (score >= bestScore) {
            bestScore = score;
            best.push_back(place);
        }
    }
    return PickOne(best, random);
}

Point2 RingsPlayer::RefusedTarget(std::mt19937_64& random) const {
    const GameController_Rings& game = Game();
    std::vector<GridCoord> taken;
    for (int x = 0; x < game.bricksCount.x; ++x)
        for (int y = 0; y < game.bricksCount.y; ++y)
            if (!game.CellAt({x, y})->CanMerge(Piece()->States())) taken.push_back({x, y});
    // On a board where every cell can take the piece there is no taken cell, and the target is
    // then always outside.
    if (!taken.empty() && Chance(0.6, random)) return CellCenter(PickOne(taken, random));
    // A third of a cell past one of the board's edges: the nearest cell lies off the board.
    const auto corners = game.fieldTransform->GetWorldCorners();
    const Point2 cell = game.CellWorldSize();
    const Point2 middle = (corners[0] + corners[2]) * 0.5f;
    // For a cell 90 wide and a left edge at -135, the point is x = -165: 15 from the centre of the
    // imagined cell outside (-180), but 75 from the nearest real one (-90).
    const std::vector<Point2> outside = {{corners[0].x - cell.x / 3.0f, middle.y},
                                         {corners[2].x + cell.x / 3.0f, middle.y},
                                         {middle.x, corners[0].y - cell.y / 3.0f},
                                         {middle.x, corners[2].y + cell.y / 3.0f}};
    return PickOne(outside, random);
}

}  // namespace quorvel
