#pragma once
// Plays the tap-merge mode: taps on the pixels of a brick's cell, mostly on bricks that have an
// equal neighbour (the move), sometimes on one that has none (the mode must only nudge it) and
// sometimes again while a merge, fall or refill runs (the mode must ignore it). After every move
// it checks what the move did: the score grew by the merged number, the board is full, the
// views stand where the board model says, and the game is over exactly when no two equal
// bricks touch.

#include <string>
#include <vector>

#include "engine/Math.h"
#include "players/ModePlayer.h"

namespace quorvel {

class GameController_Get11;

class TapPlayer : public ModePlayer {
public:
    using ModePlayer::ModePlayer;

    GameController_Get11& Game() const;
    Point2 CellCenter(GridCoord cell) const;
    // Cells whose brick has an equal side neighbour (a tap there merges), or none.
    std::vector<GridCoord> MergingCells() const;
    std::vector<GridCoord> LoneCells() const;
    void TapCell(GridCoord cell);

    // Runs frames until nothing merges, falls or lands, or the game is over.
    bool WaitUntilReady(double seconds = SettleSeconds) override;
    std::string PlayMove(std::mt19937_64& random) override;
    // Read from the brick views: each number at the cell its view stands on. Empty when a view
    // stands between cells, off the board or on a cell another view holds: no board looks so.
    std::vector<int> LiveBoard() const override;
    // Against the board model, which a save is made from while new bricks may still be
    // falling in; PlayMove holds the views to the model once they have landed.
    std::string CompareWithStored(const std::string& stored) const override;

private:
    std::vector<GridCoord> Cells(bool merging) const;
    // "" or what is wrong with the settled board.
    std::string CheckSettledBoard() const;
    std::string PlayLoneTap(GridCoord cell);
};

}  // namespace quorvel
