#pragma once
// The tap-merge mode. The board is always full of numbered bricks. A tap on a brick with an
// equal side neighbour merges its whole group of connected equal bricks into it, one number
// higher; the bricks above the cleared cells fall, new bricks drop in from above the board
// until it is full again, and the game is over when no two equal bricks touch. New numbers are
// small and grow slowly with the largest number on the board. A tap on a brick without an
// equal neighbour changes nothing; the brick shakes its head. The board is saved after every
// refill.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/BaseGameController.h"
#include "board/MergeHost.h"
#include "board/MergeResolver.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace quorvel {

class Brick;
class GameState;
class PlaySfx;

class GameController_Get11 : public BaseGameController, private MergeHost {
public:
    // The brick's animation for a tap that merges nothing.
    static constexpr const char* NudgeTrigger = "Nudge";
    // Numbers a game can make stay far below this (each needs two of the one below it on the
    // board at once); a larger saved number is damage, and would overflow on its way up.
    static constexpr int LargestSavedNumber = 99;

    // Editor-set.
    Ref<PlaySfx> mergingSfx;

    // The input lock: set while a merge, a fall or a refill runs, and after game over.
    bool isAnimating = false;
    std::shared_ptr<GameState> gameState;

    GameController_Get11();
    ~GameController_Get11() override;

    // A new brick's number: 1 to 3 while no brick above 4 is on the board, 1 to 4 once a 5 is,
    // 1 to 5 from a 6 on, each with equal odds.
    int GetRandomNumber() const;
    int GetColorIndex(int number) const { return number - 1; }
    // Rebuilds the saved board; false (and one log line, unless nothing was saved yet) when
    // the game is over or the saved board is not a full board of this size.
    bool LoadGame();
    void SpawnStartingBricks();
    void SaveGame();
    NumberedBrick& Spawn(GridCoord cell, int number);
    // Ends the game when no two equal bricks touch.
    void CheckGameOver();
    // Labels every brick as a cell a tap plays, by its number and where it stands (rows from
    // the top), for whoever cannot see the board; after each move, when the bricks are still.
    void LabelCells();
    // Fills every empty cell with a new brick that falls in from above the board; onComplete
    // runs when they have landed.
    void SpawnNewBricks(std::function<void()> onComplete);
    void OnClick(Brick& brick);
    void Merge(GridCoord toMerge, bool continuous, std::function<void()> onComplete);

    // Nothing merges, falls or lands, so a tap would be taken now (unless the game is over).
    bool IsBoardSettled() const;
    // A merge, a fall or a refill is not done yet.
    bool IsMoveRunning() const override;

protected:
    void Start() override;

private:
    // MergeHost
    void SetAnimating(bool value) override { isAnimating = value; }
    void AddScore(int points) override;
    void PlayMergingSfx() override;

    // The connected bricks with the number of the one on `cell`, that cell first.
    std::vector<GridCoord> GetGroup(GridCoord cell) const;
    int LargestNumber() const;
    // What makes a saved board of the right size unfit to resume; "" when nothing does.
    std::string SavedGameProblem() const;

    std::unique_ptr<MergeResolver> merger;
    // One per brick alive; a brick's dies with it.
    std::vector<Subscription> brickClicks;
};

}  // namespace quorvel
