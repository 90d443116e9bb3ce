#pragma once
// Plays the dice mode as a player does, through pointer input on the headless back end: where
// to press to pick up the tray piece, where to release it so its dice land on given cells, a
// tap to turn it, and waiting until the board has settled. Tests and the bot drive the mode
// with it, so both exercise exactly what a finger does.

#include <optional>
#include <vector>

#include "platform/Math.h"
#include "platform/headless/HeadlessDriver.h"

namespace quorvel {

class GameController_Merged;
class NextBrickController;

class DicePlayer {
public:
    static constexpr double DragSeconds = 0.3;
    // Farther than the drag threshold, so every drop is a drag.
    static constexpr float LiftPixels = 40.0f;
    // Longer than any turn, placement, chain or blast takes.
    static constexpr double SettleSeconds = 30.0;

    explicit DicePlayer(HeadlessDriver& driver) : driver_(driver) {}

    // The live mode and its tray; the mode's object is found by its name.
    GameController_Merged& Game() const;
    NextBrickController& Tray() const;

    Point2 CellCenter(GridCoord cell) const;
    // Where the first tray die is drawn: pressing there picks the piece up.
    Point2 TrayPoint() const;
    // Each tray die's cell relative to the first die's, as the piece is turned now.
    std::vector<GridCoord> PieceShape() const;
    // Where to release the piece so that its first die lands on `cell`.
    Point2 DropPoint(GridCoord cell) const;
    // Cells for the first die at which every die of the piece lands on a free cell.
    std::vector<GridCoord> FreePlacements() const;

    // Taps the piece and lets the turn finish.
    void Turn();
    // Drags the piece from the tray and releases it so its first die lands on `cell` (which
    // may be occupied or off the board: the mode then refuses the drop).
    void DropOn(GridCoord cell);
    // Runs frames until the tray holds dice again and the board has settled, or the game is
    // over; false when that takes longer than `seconds`.
    bool WaitUntilReady(double seconds = SettleSeconds);
    bool IsGameOver() const;

private:
    HeadlessDriver& driver_;
};

}  // namespace quorvel
