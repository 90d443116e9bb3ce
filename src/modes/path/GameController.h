#pragma once
// The path-merge mode. The player taps a numbered brick to select it (it blinks), then an empty
// cell: when a path of empty cells leads there, the brick walks it cell by cell. If the brick
// then touches enough equal bricks (bricksToMerge with itself), they merge into it and the
// number is multiplied by bricksToMerge; otherwise the nextBricksCount numbers of the preview
// row drop one by one onto random empty cells, each merging (and chaining) before the next
// drops, and the preview is dealt anew. The game is over when the board is full after a drop.
// The board is saved after every move; the preview is not, so a resumed game deals a new one.
// The hexagonal board derives from it and changes only the geometry.
//
// The move is made on the board at once and the walk only shows it. Input is not locked while
// the brick walks (another brick can be selected meanwhile), but no other move is taken until
// the walk has ended: from its end the input is locked until its merge or its drops are done,
// so every move gets its drops before the next one is judged, on the board they leave.

#include <functional>
#include <memory>
#include <vector>

#include "board/BaseGameController.h"
#include "board/MergeHost.h"
#include "board/MergeResolver.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ViewTemplate.h"

namespace quorvel {

class GameState;
class PlaySfx;

class GameController : public BaseGameController, private MergeHost {
public:
    // The largest number a saved board may hold: every chain that such a board can set off
    // stays far inside the range of an int.
    static constexpr int MaxSavedNumber = 1 << 28;
    static constexpr int StartingBricks = 5;

    // Editor-set.
    int bricksToMerge = 4;
    int nextBricksCount = 3;
    // The clickable view of a board cell.
    const ViewTemplate* emptyBrickTemplate = nullptr;
    // Holds the preview bricks and lays them out.
    Ref<ViewObject> nextBricksParent;
    Ref<PlaySfx> clickSfx;
    Ref<PlaySfx> landingSfx;
    Ref<PlaySfx> mergingSfx;

    // Raised when the tapped empty cell cannot be reached.
    Event<> NoPath;

    Ref<NumberedBrick> currentBrick;
    GridCoord currentBrickCoords;
    std::vector<Ref<NumberedBrick>> nextBricks;
    bool isAnimating = false;
    std::shared_ptr<GameState> gameState;

    GameController();
    ~GameController() override;

    // 1, 2, 4 or 8 with equal odds.
    int GetRandomNumber() const;
    // log2 of the number, rounded.
    int GetColorIndex(int number) const;
    bool LoadGame();
    void SaveGame();
    // Five bricks, 2 to 32, on five different random cells.
    void SpawnStartingBricks();
    NumberedBrick& Spawn(GridCoord coords, int number);
    void SpawnEmptyBrick(GridCoord coords);
    // A fresh preview row of nextBricksCount random numbers; a resumed day's game shows the
    // row it had dealt.
    void SpawnNextBricks(bool resumed = false);
    void CheckGameOver();
    // Drops the preview's numbers (and deals a new preview), then saves and calls onComplete.
    void SpawnNewBricks(std::function<void()> onComplete);
    // Drops these numbers one at a time onto random empty cells, each merging before the next.
    void SpawnNewBricks(std::vector<int> numbers, std::function<void()> onComplete);
    void Merge(GridCoord toMerge, bool continuous, std::function<void()> onComplete);

    void OnNumberedBrickClick(Brick& brick);
    void OnEmptyBrickClick(GridCoord coords);

    bool IsWalking(const NumberedBrick& brick) const;
    // Nothing is in flight: no brick walks, nothing merges or drops. False for a finished
    // game, whose lock stays set.
    bool IsBoardSettled() const;
    // A walk, or its merge or drops, is not done yet.
    bool IsMoveRunning() const override;

protected:
    void Start() override;

private:
    // MergeHost
    void SetAnimating(bool value) override { isAnimating = value; }
    void AddScore(int points) override;
    void PlayMergingSfx() override;

    // Merges the groups a resumed board still owes (saved by an earlier version of the game,
    // which let a walk's move be saved with another's drops before its own merge), one at a
    // time; then saves if anything merged and checks for game over.
    void ResumeMerges(bool merged);
    // What makes a saved board of the right size unfit to resume; "" when nothing does.
    std::string SavedGameProblem(const std::vector<int>& saved) const;
    // The walk to this cell has ended: the group the brick meets there merges, or the preview
    // drops.
    void Arrive(GridCoord coords, int number);

    std::unique_ptr<MergeResolver> merger;
    Ref<NumberedBrick> walkingBrick;
    std::vector<Subscription> cellClicks;
    // One per numbered brick on the board; those of destroyed bricks are dropped as new ones
    // come.
    std::vector<Subscription> brickClicks;
};

}  // namespace quorvel
