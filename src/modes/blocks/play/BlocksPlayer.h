#pragma once
// Plays the block mode: where to press to pick up a slot's figure, where to release it so that
// its bricks land on given cells, and waiting until the tray rests. Its moves pick a figure at
// random and drop it mostly where it clears lines or packs against other bricks (so games last
// and clears happen), now and then where it must be refused (over a taken cell or past the
// board's edge). After each drop it checks the board against its own reckoning of what the
// placement and its line clears make.

#include <vector>

#include "engine/Math.h"
#include "players/ModePlayer.h"

namespace quorvel {

class FigureController;
class GameController1010;

class BlocksPlayer : public ModePlayer {
public:
    using ModePlayer::ModePlayer;

    GameController1010& Game() const;
    FigureController& Slot(int slot) const;
    // The slots that still hold a figure.
    std::vector<int> FilledSlots() const;

    Point2 CellCenter(GridCoord cell) const;
    // Where a finger picks the slot's figure up: on its first brick.
    Point2 PressPoint(int slot) const;
    // Each brick's cell relative to the first brick's, as the figure is turned now.
    std::vector<GridCoord> FigureShape(int slot) const;
    // Where to release the lifted figure so that its first brick's centre lies on this world
    // point.
    Point2 ReleasePoint(int slot, Point2 firstBrick) const;
    // Where to release it so that its first brick lands on the centre of `cell`.
    Point2 DropPoint(int slot, GridCoord cell) const;
    // Cells for the first brick at which every brick of the figure lands on a free cell.
    std::vector<GridCoord> FreePlacements(int slot) const;

    // Presses the figure, drags it over DragSeconds and releases it at `release`.
    void DragTo(int slot, Point2 release);
    void DropOn(int slot, GridCoord cell) { DragTo(slot, DropPoint(slot, cell)); }
    // Runs frames until no figure is held or moving and the board has stopped its size
    // animation, or the game is over.
    bool WaitUntilReady(double seconds = SettleSeconds) override;

    std::string PlayMove(std::mt19937_64& random) override;
    std::vector<int> LiveBoard() const override;
    // The board, and the tray: each saved figure index, turn and colour against the shape and
    // colour of the bricks in its slot.
    std::string CompareWithStored(const std::string& stored) const override;

private:
    GridCoord Choose(int slot, const std::vector<GridCoord>& free, std::mt19937_64& random) const;
    GridCoord RefusedTarget(int slot, std::mt19937_64& random) const;
    // The board (saved layout) after the slot's figure is put with its first brick on `cell`
    // and full lines are cleared; `cleared` gets the number of cleared cells.
    std::vector<int> AfterPlacing(int slot, GridCoord cell, int& cleared) const;
};

}  // namespace quorvel
