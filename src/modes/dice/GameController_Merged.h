#pragma once
// The dice-merge mode, the title mode of the game. The player drags one die or a pair from the
// tray onto a square board; every group of at least bricksToMerge equal dice connected through
// their sides merges into the die just placed, whose value rises by one, up to MaxNumber. A
// merge of MaxNumbers makes one above it, which blasts itself and the dice around it away.
// After each placement a new tray piece is dealt; the game is over when it fits nowhere. The
// board and the tray are saved after every placement.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BaseGameController.h"
#include "board/MergeHost.h"
#include "board/MergeResolver.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ViewTemplate.h"

namespace quorvel {

class DestroyButton;
class GameStateMerged;
class MergedBrick;
class NextBrickController;
class PlacementPreview;
class PlaySfx;

class GameController_Merged : public BaseGameController, private MergeHost {
public:
    // The hammer tells board dice from others by the board's name.
    static constexpr const char* FieldName = "Field";
    static constexpr int MaxNumber = 7;
    // Layout units between a tray die's edge and the tray's centre line.
    static constexpr float OffsetBetweenNextBricks = 10.0f;
    // How long a blast shows its effect before the placement goes on.
    static constexpr float BlastSeconds = 1.0f;
    // When a blast's neighbours follow the blasted die.
    static constexpr float BlastNeighboursDelay = 0.25f;
    // The pause after a placement's last merge before the next tray is dealt.
    static constexpr float SpawnDelay = 0.1f;
    // Remembered once the player has turned a pair, so "Tap to turn" is shown until then.
    static constexpr const char* TurnHintKey = "Hint.MergedTurn";
    // How strongly the see-through copies of the dice show on the cells they would take.
    static constexpr float PreviewAlpha = 0.5f;

    // Editor-set.
    int bricksToMerge = 3;
    // 1 or 2: the placement test knows a single cell and a pair of side-by-side cells.
    int nextBrickMaxCount = 2;
    const ViewTemplate* emptyBrickTemplate = nullptr;
    Ref<NextBrickController> nextBrickController;
    // Shown while the tray holds a pair.
    Ref<ViewObject> nextBrickAnimator;
    Ref<PlaySfx> clickSfx;
    Ref<PlaySfx> landingSfx;
    Ref<PlaySfx> mergingSfx;
    Ref<PlaySfx> hammerSfx;
    Ref<PlaySfx> blastSfx;
    // Shows where a dragged piece would land.
    Ref<PlacementPreview> placementPreview;
    // "Tap to turn" beside the tray while it holds a pair the player has never turned.
    Ref<ViewObject> turnHint;
    Ref<DestroyButton> hammer;

    std::shared_ptr<GameStateMerged> gameState;
    bool isAnimating = false;

    GameController_Merged();
    ~GameController_Merged() override;

    bool LoadGame();
    void SaveGame();
    void SpawnEmptyBrick(GridCoord coords);
    // Deals the tray: the saved numbers when given, else one or two fresh dice.
    void SpawnNextBricks(const std::vector<int>* bricks);
    // The cells the piece's dice would take if let go now, in tray order: a pair always takes
    // two neighbouring cells, the two nearest its middle. Empty when a die would land off the
    // board or on a die.
    std::vector<GridCoord> TargetCells(const NextBrickController& piece) const;
    // The cells the piece's dice would land over now, on the board or not.
    std::vector<GridCoord> CellsCovered(const NextBrickController& piece) const;
    bool IsCanPlaceBricks(int nextBricksCount) const;
    bool IsCanPlaceBricks(int x, int y, int bricksCount) const;
    void CheckGameOver();
    // The over-maximum check after every upgrade: a die above MaxNumber blasts its 3 × 3 block.
    void AnimateDestroyBrick(NumberedBrick& brick, GridCoord coords,
                             std::function<void()> onComplete);
    void DestroyBrick(GridCoord coords);
    static constexpr float BlowSeconds = 0.8f;

    void Merge(GridCoord toMerge, bool continuous, std::function<void()> onComplete);
    void Merge(std::vector<GridCoord> toMerge, bool continuous, std::function<void()> onComplete);
    int GetColorIndex(int number) const { return number - 1; }
    // Feeds the dice just placed from the tray to Merge one at a time, smallest first, then
    // deals the next tray, saves and checks for game over.
    Routine MergeBricks(std::vector<Ref<NumberedBrick>> bricks);

    void OnNextBrickClick(NextBrickController& piece);
    void OnNextBrickPointerUp(NextBrickController& piece);

    // The hammer's follow-up: hide the hammers, then charge and save once the die is gone.
    void AfterDestroyBrick();
    // The blow's effect over the die's cell (the blast's, one cell small).
    void ShowHammerBlow(Point2 worldPosition);
    Routine SaveCurrentScene();

    // Nothing is in flight: no placement is being resolved, no merge walks or waits and no
    // blast is running, so a die can be taken off the board without cutting a merge short.
    bool IsBoardSettled() const;
    // A placement or a hammer blow is not done yet.
    bool IsMoveRunning() const override;

protected:
    void Start() override;
    // Shows copies of the dragged piece's dice on their landing cells, or the outline of the
    // cells of the board it is over where they do not fit.
    void Update() override;

private:
    // MergeHost
    void SetAnimating(bool value) override { isAnimating = value; }
    void AddScore(int points) override;
    void PlayMergingSfx() override;

    bool IsFree(GridCoord coords) const;
    // What makes a saved game of the right size unfit to resume; "" when nothing does.
    std::string SavedGameProblem() const;
    // Groups at the merge threshold left by a game that ended before its chain did: the first
    // cell of each, for ResumeMerges.
    std::vector<GridCoord> UnmergedGroups() const;
    // Merges what a resumed board still owes, one group at a time, then saves.
    Routine ResumeMerges(std::vector<GridCoord> seeds);
    void UpdateTurnHint();

    std::unique_ptr<MergeResolver> merger;
    Subscription clickSubscription;
    Subscription pointerUpSubscription;
    // Set while MergeBricks waits for the merge it started.
    bool isMerging = false;
    // The die whose merge MergeBricks waits for; a chain of an earlier die that runs on must
    // not end that wait.
    Ref<NumberedBrick> awaitedBrick;
    // A placement is being resolved (from the drop until the next tray is dealt).
    bool isPlacing = false;
    int blastsRunning = 0;
    // A hammer blow's charge and save are still to come.
    bool isHammering = false;
};

}  // namespace quorvel
