#pragma once
// Plays the path mode on either board: a tap on a brick selects it, a tap on an empty cell
// moves it. Its moves mostly take a brick where it merges (so games last and chains happen),
// else anywhere it can reach; now and then it taps a cell the brick cannot reach (which the mode
// must refuse with its warning), taps the selected brick again, tries to move a second brick
// while the first still walks (which the mode must refuse until the first move's merge or drops
// are done), or taps a brick while new bricks drop (which the mode must ignore). It checks that
// a move is made on the board at once, shown by a walk along the path, and followed by its own
// drops unless it merged.

#include <optional>
#include <vector>

#include "engine/Math.h"
#include "players/ModePlayer.h"

namespace quorvel {

class GameController;
class NumberedBrick;

class PathPlayer : public ModePlayer {
public:
    struct Move {
        GridCoord from;
        GridCoord to;
    };

    using ModePlayer::ModePlayer;

    GameController& Game() const;
    Point2 CellCenter(GridCoord cell) const;
    // Taps the brick or the cell where a finger would: at the cell's centre.
    void Tap(GridCoord cell);
    // Selects the brick on `move.from` and taps `move.to`.
    void Play(const Move& move);

    // Every move of a brick to an empty cell it can reach, or (reachable false) cannot.
    std::vector<Move> Moves(bool reachable) const;
    // Whether the moved brick would touch enough equal bricks to merge where it arrives.
    bool Merges(const Move& move) const;

    bool WaitUntilReady(double seconds = SettleSeconds) override;
    std::string PlayMove(std::mt19937_64& random) override;
    std::vector<int> LiveBoard() const override;

private:
    int BrickCount() const;
    std::string Refused(const Move& move);
    std::string TapSelectedAgain(const Move& move);
    // A legal move, now and then with a second one tried while its brick walks.
    std::string Legal(const Move& move, std::mt19937_64& random);
    std::string SecondMoveDuringTheWalk(const Move& first, std::mt19937_64& random);
    std::string TapWhileDropping(std::mt19937_64& random);
    std::optional<Move> Choose(std::mt19937_64& random) const;
};

}  // namespace quorvel
