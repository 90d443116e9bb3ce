#pragma once
// Plays the rings mode: where to press to pick up the piece, where to let go so that it lands
// on a given cell (or just off the board), and waiting until a piece rests at home again. Its
// moves drop the piece mostly where its colours meet the same colours along a line (so lines,
// colour merges, new colours and coins happen), sometimes where it must be refused; while a
// line display runs it now and then drags from the empty home (nothing may move) or reloads
// the scene and checks that the game resumes as stored, with the piece it stored.

#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "modes/rings/RingsController.h"
#include "players/ModePlayer.h"

namespace quorvel {

class GameController_Rings;
class NextRingController;

class RingsPlayer : public ModePlayer {
public:
    using ModePlayer::ModePlayer;

    GameController_Rings& Game() const;
    // The piece on offer; null while lines are shown.
    NextRingController* Piece() const;

    Point2 CellCenter(GridCoord cell) const;
    // Where the piece rests: pressing there picks it up.
    Point2 HomePoint() const;
    // Where to let go so that the piece's centre comes to rest on this world point.
    Point2 ReleasePointFor(Point2 pieceCentre) const;
    // The cells that can take the piece.
    std::vector<GridCoord> FreeCells() const;
    // Drags the piece from home and lets go so that its centre lands on the cell's centre
    // (which may not take it: the mode then refuses).
    void DropOn(GridCoord cell);
    void DropAt(Point2 pieceCentre);
    // Runs frames until a piece rests at home or the game is over.
    bool WaitUntilReady(double seconds = SettleSeconds) override;

    std::string PlayMove(std::mt19937_64& random) override;
    // Every cell's three ring states, cell after cell in the saved layout.
    std::vector<int> LiveBoard() const override;
    // The rings, the piece on offer (when there is one) and the colour count.
    std::string CompareWithStored(const std::string& stored) const override;

    // A board's ring states flattened as LiveBoard does.
    static std::vector<int> Flatten(const std::vector<RingStates>& cells);

private:
    GridCoord Choose(const std::vector<GridCoord>& free, std::mt19937_64& random) const;
    // A cell that cannot take the piece, or a point just off the board.
    Point2 RefusedTarget(std::mt19937_64& random) const;
    // Input and a reload while lines are shown.
    std::string DuringLines(std::mt19937_64& random);
    std::optional<RingStates> LivePiece() const;
};

}  // namespace quorvel
