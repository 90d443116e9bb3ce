#pragma once
// Plays the dice mode: where to press to pick up the tray piece, where to release it so its
// dice land on given cells, a tap to turn it, the hammer, and waiting until the board has
// settled. Its moves turn the piece now and then, drop it mostly where it touches equal dice
// (so games last and merges, chains, coins and blasts happen), sometimes where it must be
// refused, and with enough coins use the hammer on a random die.

#include <optional>
#include <vector>

#include "engine/Math.h"
#include "players/ModePlayer.h"

namespace quorvel {

class GameController_Merged;
class NextBrickController;

class DicePlayer : public ModePlayer {
public:
    using ModePlayer::ModePlayer;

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
    // Runs frames until the tray holds dice again at rest and the board has settled, or the
    // game is over.
    bool WaitUntilReady(double seconds = SettleSeconds) override;

    std::string PlayMove(std::mt19937_64& random) override;
    std::vector<int> LiveBoard() const override;
    // The board and the tray.
    std::string CompareWithStored(const std::string& stored) const override;

private:
    GridCoord Choose(const std::vector<GridCoord>& free, std::mt19937_64& random) const;
    GridCoord RefusedTarget(std::mt19937_64& random) const;
    std::string Hammer(std::mt19937_64& random);
    std::vector<int> LiveTray() const;
};

}  // namespace quorvel
