/*
 * Works out from the live dice mode's layout where a finger would press and release, and sends
 * those points to the driver as pointer input. No layout is cached: each query looks the
 * controller up again, so its answer holds only for the current piece, turn and board. A move runs
 * from FreePlacements, which offers cells, to DropOn, which turns one into a drag from TrayPoint
 * to DropPoint. WaitUntilReady comes between moves, because an empty tray has no shape and so no
 * placements.
 */
#include "app/players/DicePlayer.h"

#include <algorithm>

#include "board/NumberedBrick.h"
#include "modes/dice/GameController_Merged.h"
#include "modes/dice/NextBrickController.h"
#include "platform/Scene.h"
#include "platform/ViewObject.h"
#include "progress/GameStateMerged.h"

namespace quorvel {

GameController_Merged& DicePlayer::Game() const {
    return *Scene::Find(GameController_Merged::ObjectName)->GetComponent<GameController_Merged>();
}

NextBrickController& DicePlayer::Tray() const {
    return *Game().nextBrickController;
}

Point2 DicePlayer::CellCenter(GridCoord cell) const {
    const GameController_Merged& game = Game();
    const auto corners = game.fieldTransform->GetWorldCorners();
    // Corners 0 and 2 are opposite. With x from 0 to 500 and 5 columns a cell is 100 wide, so
    // column 2 has its centre at 250.
    const Point2 size{(corners[2].x - corners[0].x) / static_cast<float>(game.bricksCount.x),
                      (corners[2].y - corners[0].y) / static_cast<float>(game.bricksCount.y)};
    return {corners[0].x + (static_cast<float>(cell.x) + 0.5f) * size.x,
            corners[0].y + (static_cast<float>(cell.y) + 0.5f) * size.y};
}

Point2 DicePlayer::TrayPoint() const {
    const NextBrickController& tray = Tray();
    if (tray.bricks.empty() || !tray.bricks.front()) return tray.Object().Position();
    return tray.bricks.front()->Object().Position();
}

std::vector<GridCoord> DicePlayer::PieceShape() const {
    const NextBrickController& tray = Tray();
    const Rotation turn = tray.Object().Rect().localRotation;
    const Point2 cell = Game().GetBrickSize();
    std::vector<GridCoord> shape;
    if (tray.bricks.empty()) return shape;
    const Point2 first = tray.bricks.front()->Object().Rect().anchoredPosition;
    for (const auto& die : tray.bricks) {
        // Anchored positions ignore the tray's own rotation, so the offset is turned before it is
        // counted in cells. Rounding absorbs float error: 79.6 over a cell of 80 gives 1.
        Point2 d = turn.Apply(die->Object().Rect().anchoredPosition - first);
        shape.push_back({RoundToInt(d.x / cell.x), RoundToInt(d.y / cell.y)});
    }
    return shape;
}

Point2 DicePlayer::DropPoint(GridCoord cell) const {
    const NextBrickController& tray = Tray();
    const ViewObject& parent = *tray.Object().Parent();
    const Affine2 toWorld = parent.WorldMatrix();
    const Rotation turn = tray.Object().Rect().localRotation;
    // While dragged the piece rides verticalOffset above the pointer, lowered so that its
    // lowest die is level with it (NextBrickController::ScreenPointToAnchoredPosition).
    float lowest = 0.0f;
    Point2 first{};
    for (size_t i = 0; i < tray.bricks.size(); ++i) {
        Point2 d = turn.Apply(tray.bricks[i]->Object().Rect().anchoredPosition);
        if (i == 0) first = d;
        lowest = i == 0 ? d.y : std::min(lowest, d.y);
    }
    // Anchored positions and verticalOffset are in the parent's space, so the sum is done there
    // and only its result goes back to world space.
    const Point2 target = toWorld.Inverse().Apply(CellCenter(cell));
    // With target y 300, dice at 0 (the first) and -80, and an offset of 100, the release is at
    // 300 - 0 - 80 - 100 = 120.
    return toWorld.Apply({target.x - first.x, target.y - first.y + lowest - tray.verticalOffset});
}

std::vector<GridCoord> DicePlayer::FreePlacements() const {
    const GameController_Merged& game = Game();
    const std::vector<GridCoord> shape = PieceShape();
    std::vector<GridCoord> result;
    for (int x = 0; x < game.bricksCount.x; ++x) {
        for (int y = 0; y < game.bricksCount.y; ++y) {
            bool fits = !shape.empty();
            for (GridCoord d : shape) {
                GridCoord c{x + d.x, y + d.y};
                bool onBoard =
                    c.x >= 0 && c.y >= 0 && c.x < game.bricksCount.x && c.y < game.bricksCount.y;
                // The bounds test comes first, so BrickAt is asked only about cells on the board.
                fits = fits && onBoard && !game.BrickAt(c);
            }
            if (fits) result.push_back({x, y});
        }
    }
    return result;
}

void DicePlayer::Turn() {
    driver_.Tap(TrayPoint());
    driver_.RunSeconds(0.2);
}

void DicePlayer::DropOn(GridCoord cell) {
    const Point2 from = TrayPoint();
    const Point2 to = DropPoint(cell);
    // Lift the piece first, as a finger does: a release near the press point would be a tap.
    const Point2 lifted = from + Point2{0.0f, LiftPixels};
    driver_.PointerDown(from);
    driver_.PointerMove(lifted);
    const int steps = static_cast<int>(DragSeconds / HeadlessDriver::FrameSeconds);
    // Starts at 1 because the lifted point is already sent; the last step lands on the release
    // point.
    for (int i = 1; i <= steps; ++i)
        driver_.PointerMove(Lerp(lifted, to, static_cast<float>(i) / static_cast<float>(steps)));
    driver_.PointerUp(to);
}

bool DicePlayer::IsGameOver() const {
    return Game().gameState && Game().gameState->IsGameOver();
}

bool DicePlayer::WaitUntilReady(double seconds) {
    // Time is counted in simulated frames, not by the clock. A finished game also returns true, so
    // callers tell the two apart with IsGameOver.
    for (double t = 0.0; t < seconds; t += HeadlessDriver::FrameSeconds) {
        if (IsGameOver()) return true;
        if (!Tray().bricks.empty() && Game().IsBoardSettled()) return true;
        driver_.Tick();
    }
    return false;
}

}  // namespace quorvel
