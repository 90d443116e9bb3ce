#pragma once
// The base of every mode's board controller: the board's size and rectangle, the grid of brick
// views, the brick template, the chance of a coin, the board's animator and the game-over
// event. It also owns the board geometry every mode places bricks and finds neighbours with:
// the square grid by default; the hexagonal board overrides the two virtual operations with
// HexagonalGeometry.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "board/Grid.h"
#include "board/NumberedBrick.h"
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ViewObject.h"
#include "engine/ViewTemplate.h"
#include "progress/Daily.h"
#include "progress/UserProgress.h"

namespace quorvel {

// Integer cells are handed to the position formula as floats.
inline Point2 ToPoint2(GridCoord c) {
    return {static_cast<float>(c.x), static_cast<float>(c.y)};
}

class BaseGameController : public Component {
public:
    static constexpr float CoinEffectSeconds = 1.5f;
    static constexpr float ScoreEffectSeconds = 0.9f;

    // Raised when the mode's game ends (the selector listens).
    Event<> GameOver;

    // Editor-set.
    GridCoord bricksCount;
    // The board's rectangle; brick views are its children, anchored at its lower-left corner.
    Ref<ViewObject> fieldTransform;
    // Numbered bricks are made from it; its pivot enters the position formula.
    const ViewTemplate* brickTemplate = nullptr;
    // Chance in [0, 1] that a scoring event wins a coin.
    float coinProbability = 0.0f;
    // The board's size animations; only the selector sets its triggers.
    Ref<Animator> fieldAnimator;
    // On a board of hexagon cells, the box of the hexagon a cell is drawn as (layout units of
    // fieldTransform), which the keyboard's focus outlines; zero on a board of square cells,
    // whose focus outlines the cell's whole share of the board.
    Point2 cellHexagon;

    // The adjacent cells on the board, in the board's fixed order; `coords` must be on it.
    virtual std::vector<GridCoord> GetAdjacentCoords(GridCoord coords) const;
    // The adjacent cells, then the diagonal ones on the board: upper-left, upper-right,
    // lower-left, lower-right.
    std::vector<GridCoord> GetAdjacentAreaCoords(GridCoord coords) const;
    // Layout position inside fieldTransform, for a brick anchored at its lower-left corner.
    virtual Point2 GetBrickPosition(Point2 coords) const;
    // The square cell size, read from the rectangle now (also on the hexagonal board).
    Point2 GetBrickSize() const;
    // Where a cell's centre lies inside fieldTransform, measured from its lower-left corner.
    Point2 GetCellCenter(GridCoord cell) const;
    // Where a cell's centre is drawn now, in world space (screen pixels, y up): where a finger
    // touches the cell. On either geometry.
    Point2 CellWorldCenter(GridCoord cell) const;
    // One cell's size in world space, as the board is drawn now (scaled with its parents).
    Point2 CellWorldSize() const;
    // The box around a cell's drawn shape in world space, as the board is drawn now: its
    // hexagon's on a board of hexagon cells, else CellWorldSize.
    Point2 CellWorldOutlineSize() const;
    // The cell whose area holds this world position of a brick with this pivot: the cell whose
    // own pivot point lies nearest (halves to even). May lie outside the board.
    GridCoord BrickPositionToCoords(Point2 position, Point2 pivot) const;
    // The same position in cells from the board's lower-left corner, before rounding.
    Point2 PositionToCellUnits(Point2 position, Point2 pivot) const;

    // The coin award: one uniform draw in [0, 1] below coinProbability adds a coin and shows
    // the "CoinVFX" effect at this world position for CoinEffectSeconds. True when it won.
    bool TryAwardCoin(Point2 worldPosition);
    // "+points" floats up from where they were made ("ScoreVFX", for ScoreEffectSeconds), so the
    // player sees what each merge, line or clear was worth. It stays inside the board all the
    // way (never over the scores above it) and clear of the gains still shown: a chain's gains
    // line up from the first one down, rather than one over another.
    void ShowScoreGain(Point2 worldPosition, int points);

    // Counts the game as finished in the statistics, then raises GameOver.
    void OnGameOver();

    // Carries the move in flight to its end now: the walks, merges, drops, refills and deal it
    // set off happen at once, without their animations, and the mode saves the board they
    // leave as it does when they end. For a run or a board that ends in the middle of a move,
    // which would otherwise leave the board saved before the move the player saw. Every move's
    // consequences are driven by routines of the mode's objects; a mode adds only what is not
    // (HurryMove).
    void FinishMoveNow();

    // The brick on a cell, null for an empty cell, a cell off the board or a destroyed brick.
    NumberedBrick* BrickAt(GridCoord coords) const {
        return field.Contains(coords) ? NumberedBrick::Live(field[coords]) : nullptr;
    }
    // The numbers on the board in the saved layout (0 for an empty cell).
    std::vector<int> FieldNumbers() const;

    // Taking the last move back (board/TakeBack). True while the consequences of the player's
    // last move still run (a walk, merges, a landing, a clear): it cannot be taken back until
    // they end. A finished game has none running.
    virtual bool IsMoveRunning() const { return false; }

    // Where the mode's state is kept: under the mode's id, or the day's own key in a daily game.
    std::string StateKey() const { return daily::KeyFor(Object().Name()); }

    // The start-up every mode shares: the saved state under StateKey() as kind K, made and
    // registered empty when there is none (`made` says so), and the mode set current again.
    template <class K>
    std::shared_ptr<K> TakeGameState(bool* made = nullptr) {
        const std::string id = StateKey();
        UserProgress& progress = UserProgress::Current();
        std::shared_ptr<K> state = progress.GetGameState<K>(id);
        if (made) *made = !state;
        if (!state) {
            state = std::make_shared<K>();
            progress.SetGameState(id, state);
        }
        progress.SetCurrentGameId(Object().Name());
        dealtState = state;
        return state;
    }

protected:
    // Only the modes are made.
    BaseGameController() = default;

    // The player commits to a move: the state saved before it is kept for a take-back.
    void KeepStateBeforeMove() const;

    // The part of a move in flight that runs frame by frame rather than in routines, carried
    // to where routines take over; nothing for most modes.
    virtual void HurryMove() {}

    // The load check every mode starts with: true when the saved game is to be resumed.
    // Otherwise the record is made a new game's (no score, not over) for the mode to deal its
    // board on: without a word when nothing was played yet (`nothingSaved`), and with one log
    // line naming the mode when the saved game is over (news, not a fault), when its board of
    // `savedCells` cells does not fit this board, or when the mode's own check, asked only of a
    // board that fits, names what is wrong with it ("" when nothing is). A new game has no move
    // to take back. A daily game that is over is resumed (it shows its result until the next
    // day), and a new one is dealt from the day's seed.
    bool ResumeSavedGame(GameState& state, bool nothingSaved, size_t savedCells,
                         const std::function<std::string()>& problem) const;
    // Each brick of a saved board (an entry above 0, in the saved layout) with its cell, to be
    // put back there.
    void ForEachSavedBrick(const std::vector<int>& saved,
                           const std::function<void(GridCoord, int)>& put) const;

    // The board's deals (starting bricks, pieces, numbers, figures): from the day's own source in
    // a daily game, from the process's source in the free one. Nothing else draws from them.
    int DealRange(int lo, int hi) const;
    float DealRange(float lo, float hi) const;

    // A view of this template on the cell: a child of the board anchored at its lower-left
    // corner, where the cell's position is measured from.
    ViewObject& SpawnOnCell(const ViewTemplate& viewTemplate, GridCoord cell);
    // A brick from brickTemplate on the cell, showing the number in the colour, and kept in
    // the board model there.
    NumberedBrick& SpawnBrick(GridCoord cell, int number, int colorIndex);
    // A brick made elsewhere (in a tray) joins the board on the cell, as SpawnBrick places one.
    void PutOnCell(NumberedBrick& brick, GridCoord cell);
    // A brick view on the board still runs a routine: it walks, falls, lands, merges or shakes.
    bool AnyBrickMoving() const;

    Point2 FieldSize() const;
    // The brick template's pivot; a centred one when the mode has no template.
    Point2 BrickPivot() const;

    // The board model, [x, y]; an empty (or destroyed) entry is an empty cell. Allocated by the
    // mode at its first frame.
    Grid<Ref<NumberedBrick>> field;

private:
    // A gain still shown: where it started, in the layout space of fieldTransform.
    struct ShownGain {
        Ref<ViewObject> view;
        Point2 start;
    };

    // Anchored at the board's lower-left corner, where the cell's position is measured from.
    void PlaceOnCell(ViewObject& view, GridCoord cell) const;
    // Where a new gain `view` wanted at `wanted` starts (layout space of fieldTransform): the
    // nearest place from which its whole way lies inside the board and which keeps it clear of
    // every gain still shown.
    Point2 PlaceScoreGain(const ViewObject& view, Point2 wanted);

    std::vector<ShownGain> shownGains;
    // The state TakeGameState handed out, which carries the day's deals.
    std::shared_ptr<GameState> dealtState;

    // The shared merge procedure works on the merging modes' boards.
    friend class MergeResolver;
};

}  // namespace quorvel
