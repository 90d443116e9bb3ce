/*
 * Plays random moves through simulated taps and drags and checks what the live game made of them.
 * PlayMove waits for rest, then either strikes with the hammer or turns the tray piece, picks a
 * target cell and drops on it. PieceShape, FreePlacements and Choose share one convention: a
 * placement is the cell of the first tray die, and the other die is an offset from it. Checks
 * report a problem as text, and an empty string means the move went as expected.
 */
#include "modes/dice/play/DicePlayer.h"

#include <algorithm>

#include "board/NumberedBrick.h"
#include "engine/ViewObject.h"
#include "modes/dice/DestroyButton.h"
#include "modes/dice/GameController_Merged.h"
#include "modes/dice/GameStateMerged.h"
#include "modes/dice/NextBrickController.h"
#include "progress/UserProgress.h"

namespace quorvel {

GameController_Merged& DicePlayer::Game() const {
    // The base has to be named: this class's own Game() hides the inherited template.
    return ModePlayer::Game<GameController_Merged>();
}

NextBrickController& DicePlayer::Tray() const {
    return *Game().nextBrickController;
}

Point2 DicePlayer::CellCenter(GridCoord cell) const {
    return Game().CellWorldCenter(cell);
}

Point2 DicePlayer::TrayPoint() const {
    const NextBrickController& tray = Tray();
    if (tray.bricks.empty() || !tray.bricks.front()) return tray.Object().Position();
    return tray.bricks.front()->Object().Position();
}

std::vector<GridCoord> DicePlayer::PieceShape() const {
    const NextBrickController& tray = Tray();
    // The dice keep their places inside the tray while the tray itself turns, so the turn is
    // applied to their offsets here. With 100-unit cells, a second die at (100, 0) becomes (0,
    // 100) after a counter-clockwise quarter turn, which is the cell offset {0, 1}. Rounding
    // absorbs the small error the rotation leaves.
    const Rotation turn = tray.Object().Rect().localRotation;
    const Point2 cell = Game().GetBrickSize();
    std::vector<GridCoord> shape;
    if (tray.bricks.empty()) return shape;
    const Point2 first = tray.bricks.front()->Object().Rect().anchoredPosition;
    for (const auto& die : tray.bricks) {
        Point2 d = turn.Apply(die->Object().Rect().anchoredPosition - first);
        shape.push_back({RoundToInt(d.x / cell.x), RoundToInt(d.y / cell.y)});
    }
    return shape;
}

Point2 DicePlayer::DropPoint(GridCoord cell) const {
    const NextBrickController& tray = Tray();
    const Brick* first = tray.bricks.empty() ? nullptr : tray.bricks.front().Get();
    return tray.FingerPointFor(CellCenter(cell), first);
}

std::vector<GridCoord> DicePlayer::FreePlacements() const {
    const GameController_Merged& game = Game();
    const std::vector<GridCoord> shape = PieceShape();
    std::vector<GridCoord> result;
    for (int x = 0; x < game.bricksCount.x; ++x) {
        for (int y = 0; y < game.bricksCount.y; ++y) {
            // An empty tray fits nowhere; without this start value the inner loop would not run
            // and each cell would count as free.
            bool fits = !shape.empty();
            for (GridCoord d : shape) {
                GridCoord c{x + d.x, y + d.y};
                bool onBoard =
                    c.x >= 0 && c.y >= 0 && c.x < game.bricksCount.x && c.y < game.bricksCount.y;
                // The board test comes first, so BrickAt is not asked about a cell outside the
                // grid.
                fits = fits && onBoard && !game.BrickAt(c);
            }
            if (fits) result.push_back({x, y});
        }
    }
    return result;
}

void DicePlayer::Turn() {
    driver_.Tap(TrayPoint());
    // A tap during a running turn does not turn the piece again, so time passes here before the
    // caller can tap once more.
    driver_.RunSeconds(0.2);
}

void DicePlayer::DropOn(GridCoord cell) {
    DragPointer(TrayPoint(), DropPoint(cell), LiftPixels);
}

bool DicePlayer::WaitUntilReady(double seconds) {
    // The limit is game time counted in frames, not clock time. Game over also counts as ready, so
    // callers that go on to play must check for it themselves.
    for (double t = 0.0; t < seconds; t += HeadlessDriver::FrameSeconds) {
        if (IsGameOver()) return true;
        // A piece still gliding back covers dice a tap meant for the board would reach.
        if (!Tray().bricks.empty() && !Tray().IsMoving() && Game().IsBoardSettled()) return true;
        driver_.Tick();
    }
    return false;
}

std::vector<int> DicePlayer::LiveBoard() const {
    return Game().FieldNumbers();
}

std::vector<int> DicePlayer::LiveTray() const {
    std::vector<int> numbers;
    for (const auto& die : Tray().bricks)
        if (auto* brick = dynamic_cast<NumberedBrick*>(die.Get()))
            numbers.push_back(brick->Number());
    return numbers;
}

std::string DicePlayer::CompareWithStored(const std::string& stored) const {
    // The base comparison goes first and its message wins; the tray is compared only when that one
    // finds nothing.
    if (std::string problem = ModePlayer::CompareWithStored(stored); !problem.empty())
        return problem;
    GameStateMerged state;
    state.ReadJson(stored);
    if (state.GetNextBricks() != LiveTray()) return "the saved tray is not the live tray";
    return "";
}

std::string DicePlayer::PlayMove(std::mt19937_64& random) {
    if (!WaitUntilReady()) return "the board never settled before a move";
    if (IsGameOver()) return "";
    // The price check stands before the draw, so without enough coins no random number is used up
    // here.
    if (Game().hammer && UserProgress::Current().Coins() >= Game().hammer->price &&
        Chance(0.3, random))
        return Hammer(random);

    NextBrickController& tray = Tray();
    // A single die has the same shape in each turn, so only a pair is worth turning.
    if (tray.bricks.size() == 2) {
        for (int turns = Pick(4, random); turns > 0; --turns) Turn();
    }
    // Must follow the turns, because the shape and with it the free cells depend on how the piece
    // lies now.
    const std::vector<GridCoord> free = FreePlacements();
    const bool refuse = free.empty() || Chance(0.1, random);
    const GridCoord target = refuse ? RefusedTarget(random) : Choose(free, random);
    // Both are taken before the drop: a refused drop has to leave tray and board exactly as they
    // were.
    const size_t trayBefore = tray.bricks.size();
    const std::vector<int> boardBefore = LiveBoard();
    DropOn(target);
    if (refuse) {
        ++counts.refused;
        if (tray.bricks.size() != trayBefore || LiveBoard() != boardBefore)
            return "a drop that does not fit was taken";
    } else {
        ++counts.placements;
        // Checked before waiting, because WaitUntilReady returns in a running game only once the
        // tray holds dice again.
        if (!tray.bricks.empty()) return "a drop on free cells was refused";
    }
    if (!WaitUntilReady()) return "the board never settled after a drop";
    return "";
}

GridCoord DicePlayer::Choose(const std::vector<GridCoord>& free, std::mt19937_64& random) const {
    if (Chance(0.3, random)) return PickOne(free, random);
    const GameController_Merged& game = Game();
    // The shape and the numbers both follow the order of the tray's dice, so index i means the
    // same die in both lists.
    const std::vector<GridCoord> shape = PieceShape();
    const std::vector<int> numbers = LiveTray();
    std::vector<GridCoord> best;
    // Starting below zero lets the first place in even when it touches nothing, so a non-empty
    // list of free places gives a non-empty choice.
    int bestTouches = -1;
    for (GridCoord place : free) {
        int touches = 0;
        for (size_t i = 0; i < shape.size(); ++i) {
            for (GridCoord n :
                 game.GetAdjacentCoords({place.x + shape[i].x, place.y + shape[i].y})) {
                const NumberedBrick* other = game.BrickAt(n);
                touches += other && other->Number() == numbers[i];
            }
        }
        // A better place empties the list and ties are added to it: touches of 0, 2, 1, 2 leave
        // the second and fourth places to draw from.
        if (touches > bestTouches) best.clear();
        if (touches >= bestTouches) {
            bestTouches = touches;
            best.push_back(place);
        }
    }
    return PickOne(best, random);
}

GridCoord DicePlayer::RefusedTarget(std::mt19937_64& random) const {
    const GameController_Merged& game = Game();
    std::vector<GridCoord> occupied;
    for (int x = 0; x < game.bricksCount.x; ++x)
        for (int y = 0; y < game.bricksCount.y; ++y)
            if (game.BrickAt({x, y})) occupied.push_back({x, y});
    // A bad cell for the first die is enough for a refusal, whatever the second die would cover.
    // An empty board has no occupied cell, so the target then lies outside.
    if (!occupied.empty() && Chance(0.5, random)) return PickOne(occupied, random);
    // One cell just beyond each edge: left, bottom, right and top.
    const std::vector<GridCoord> outside = {
        {-1, 2}, {2, -1}, {game.bricksCount.x, 1}, {1, game.bricksCount.y}};
    return PickOne(outside, random);
}

std::string DicePlayer::Hammer(std::mt19937_64& random) {
    GameController_Merged& game = Game();
    std::vector<GridCoord> dice;
    for (int x = 0; x < game.bricksCount.x; ++x)
        for (int y = 0; y < game.bricksCount.y; ++y)
            if (game.BrickAt({x, y})) dice.push_back({x, y});
    // With no die to strike the move passes without being counted.
    if (dice.empty()) return "";
    const int coins = UserProgress::Current().Coins();
    ViewObject* button = game.Object().FindChild(DestroyButton::ObjectName);
    if (!button) return "no hammer button";
    driver_.Tap(button->Position());
    const GridCoord target = PickOne(dice, random);
    driver_.Tap(CellCenter(target));
    // The strike gets a moment to take effect before the checks; the board may still be moving
    // afterwards, and the next PlayMove waits for it.
    driver_.RunSeconds(0.15);
    ++counts.special;
    if (game.BrickAt(target)) return "the armed hammer left the tapped die";
    if (UserProgress::Current().Coins() != coins - game.hammer->price)
        return "the hammer did not charge its price";
    return "";
}

}  // namespace quorvel
