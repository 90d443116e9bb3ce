#pragma once
// The falling-brick mode. A brick numbered 2, 4, 8 or 16 enters at the top centre and descends
// one row at each step; the player shifts it sideways (keys, swipes or a tap on a column strip)
// and may drop it. When it lands it merges with equal neighbours into a power of two, the board
// settles and merges chain; then the preview's number enters as the next brick. The game is over
// when the top-centre cell is still occupied once the board has settled. Saved after every step
// and every new brick; sideways moves are saved with the next step.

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
#include "engine/ViewTemplate.h"

namespace quorvel {

class GameState2048Bricks;
class PlacementPreview;
class PlaySfx;

class GameController_2048Bricks : public BaseGameController, private MergeHost {
public:
    // The rate of the ordinary descent after the first step, and right after a down command.
    static constexpr float StepSpeed = 1.0f;
    static constexpr float DownSpeed = 10.0f;
    // New bricks are 2^1 … 2^MaxSpawnPower.
    static constexpr int MaxSpawnPower = 4;
    // The trigger of the clip a new current brick plays as it enters.
    static constexpr const char* AppearTrigger = "Appear";
    // How strongly the landing cell shows the current brick's colour.
    static constexpr float PreviewAlpha = 0.4f;

    // Steps per second of the ordinary descent (editor value until the first step).
    float speed = 1.0f;
    // Steps per second of a fast fall (editor-set).
    float fallSpeed = 10.0f;
    Ref<ViewObject> nextBrickPoint;
    Ref<ViewObject> columnsParent;
    const ViewTemplate* columnTemplate = nullptr;
    bool spawnColumns = true;
    Ref<PlaySfx> landingSfx;
    Ref<PlaySfx> mergingSfx;
    // Shows the cell the current brick would land on (editor-set; may be absent).
    Ref<PlacementPreview> placementPreview;
    // The preview; its number is the next brick's.
    Ref<NumberedBrick> nextBrick;
    // The cell of the brick under the player's control.
    GridCoord currentBrick;
    float timeSinceMoveDown = 0.0f;
    // A fast fall is under way.
    bool isFalling = false;
    // A column was chosen by a tap since the last landing: arms the down command.
    bool isMoved = false;
    std::shared_ptr<GameState2048Bricks> gameState;

    GameController_2048Bricks();
    ~GameController_2048Bricks() override;

    // Landing, merging or game over: moves and the per-frame tick are blocked.
    bool IsAnimating() const { return isAnimating; }
    // Setting it also disarms the down command.
    void SetIsAnimating(bool value);

    void Move(int column);
    void MoveHorizontally(int delta);
    // One step down, or the landing when the cell below is taken or the brick is on row 0.
    void MoveDown();
    void Spawn(GridCoord coords, int number);
    // After a landing has settled: the preview's number enters at the top centre, or the game
    // ends when that cell is taken.
    void SpawnNextBrick();
    // The current brick at the top centre, and a bottom row holding 2, 4, … 2^columns once each
    // in random order.
    void SpawnStartingBricks();
    void SpawnColumns();
    bool LoadGame();
    void SaveGame();
    int GetRandomNumber() const;
    int GetColorIndex(int number) const;

    void OnLeft();
    void OnRight();
    void OnDown();
    void OnTapMove(int column);
    // Merge resolution from these seeds; it always chains.
    void Merge(std::vector<GridCoord> toMerge, std::function<void()> onComplete);

    // Where a new current brick enters.
    GridCoord SpawnCell() const { return {bricksCount.x / 2, bricksCount.y - 1}; }
    // The cell the current brick comes to rest on if nothing moves it: the lowest free cell
    // below it in its column.
    GridCoord LandingCell() const;

    // A landing or its merges are not done yet. The brick that falls is no move yet: it can
    // be steered until it lands, and a take-back goes back to the appearance of the one before.
    bool IsMoveRunning() const override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // A fast fall that is under way lands now.
    void HurryMove() override;

private:
    // MergeHost
    void SetAnimating(bool value) override { SetIsAnimating(value); }
    void AddScore(int points) override;
    void PlayMergingSfx() override;
    void PlayLandingSfx() override;

    // What makes a saved game of the right size unfit to resume; "" when nothing does.
    std::string SavedGameProblem() const;
    void SetNumber(NumberedBrick& brick, int number) const;
    void Land();
    // The ghost on the landing cell while the brick can still be steered above it.
    void ShowLandingCell();
    // The engine's time is held (a locked mode, a pause, a panel): the game stands still and
    // takes no commands.
    static bool IsTimeHeld();

    bool isAnimating = false;
    // The state stored as the falling brick appeared (or as the game was resumed): the state
    // before its move, kept for a take-back once it has landed.
    std::string appearance;
    std::unique_ptr<MergeResolver> merger;
    Subscription leftSubscription;
    Subscription rightSubscription;
    Subscription downSubscription;
    Subscription moveSubscription;
};

}  // namespace quorvel
