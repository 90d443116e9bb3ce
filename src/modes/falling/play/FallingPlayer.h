#pragma once
// Plays the falling-brick mode through all three of its input sources: taps and drags on the
// column strips, the arrow keys, and swipes and clicks on the swipe area. Each brick is steered
// towards a column (mostly one where it lands next to an equal number, so merges and chains
// happen), sometimes into a wall or past a brick on its row where the mode must refuse, and then
// dropped: by a tap on its column, by the down key, by clicks on the swipe area, or left to
// descend at its own pace.

#include <utility>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"
#include "players/ModePlayer.h"

namespace quorvel {

class GameController_2048Bricks;

class FallingPlayer : public ModePlayer {
public:
    using ModePlayer::ModePlayer;

    GameController_2048Bricks& Game() const;

    // Where a finger touches a column's strip: on the current brick's row.
    Point2 ColumnPoint(int column) const;
    // The middle of the swipe area.
    Point2 SwipePoint() const;
    // The swipe area's thresholds in pixels of the screen now.
    float MovePixels() const;
    float SwipePixels() const;
    // The columns the current brick can reach on its row, from the leftmost to the rightmost.
    std::pair<int, int> ReachableColumns() const;

    // Press and release on a column strip: the brick jumps there (if its row lets it) and drops.
    void TapColumn(int column);
    // Press on one strip, drag over the strips to another and release there.
    void DragAcross(int from, int to);
    void PressKey(Key key);
    // A drag on the swipe area sideways by `columns` move thresholds and a half (negative: to
    // the left), in steps that land on each threshold.
    void SwipeColumns(int columns);
    // A press and release on the swipe area with the release `pixels` to the side.
    void Flick(float pixels);
    // A drag down the swipe area by a move threshold and a half.
    void SwipeDown();

    bool WaitUntilReady(double seconds = SettleSeconds) override;
    std::string PlayMove(std::mt19937_64& random) override;
    std::vector<int> LiveBoard() const override;
    // The board, the current brick's cell and the preview's number.
    std::string CompareWithStored(const std::string& stored) const override;

private:
    // Still steering the same brick: not landed, not falling fast.
    bool Steerable() const;
    // Steers towards `target` with one source; "" or what went wrong.
    std::string Steer(int target, std::mt19937_64& random);
    // Checks a command's effect on the column: `expected` if the brick stayed on its row and
    // under control, else nothing can be said.
    std::string Expect(const char* command, int row, int expected, bool refused);
    std::string Drop(std::mt19937_64& random);
    int ChooseColumn(std::mt19937_64& random) const;
    // The row the current brick would land on in this column.
    int LandingRow(int column) const;
};

}  // namespace quorvel
