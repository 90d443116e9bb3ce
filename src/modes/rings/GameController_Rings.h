#pragma once
// The rings mode. Every cell of a square board holds three concentric ring positions; the
// player drags the offered piece (one or two rings of different colours) onto a cell whose
// matching positions are free. A cell whose three rings share a colour removes that colour
// from the whole board; a column, row or diagonal whose every cell holds a ring of one colour
// loses that colour's rings and scores them, times the number of lines completed at once.
// More colours come into play as the score passes the thresholds; the game is over when every
// position is filled. The board, the piece and the colour count are saved after every move.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BaseGameController.h"
#include "board/Grid.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ViewTemplate.h"
#include "modes/rings/RingsController.h"

namespace quorvel {

class GameStateRings;
class NextRingController;
class PlacementPreview;
class PlaySfx;

class GameController_Rings : public BaseGameController {
public:
    // A piece never holds more rings than this.
    static constexpr int maxRingsToSpawn = 2;
    // The line display: the pause before the effects, and how long they show before the next
    // piece is offered.
    static constexpr float LinesDelay = 0.15f;
    static constexpr float LinesShowSeconds = 0.65f;
    static constexpr float LineEffectSeconds = 1.0f;
    // The ghost on the cell a held piece would land in.
    static constexpr ColorRgba PreviewColor{1.0f, 1.0f, 1.0f, 0.3f};

    // A line completed by the last placement: its cells in line order and the colours that
    // complete it.
    struct RingsLine {
        std::vector<Ref<RingsController>> rings;
        std::vector<int> colors;
    };

    // Editor-set.
    const ViewTemplate* emptyBrickTemplate = nullptr;
    const ViewTemplate* nextRingTemplate = nullptr;
    Ref<ViewObject> lineParent;
    Ref<ViewObject> nextRingParent;
    Ref<PlaySfx> landingSfx;
    Ref<PlaySfx> mergingSfx;
    Ref<PlacementPreview> placementPreview;
    int startColorsCount = 3;
    int colorsCount = 8;
    std::vector<int> scoresForUpgrade;
    // At least colorsCount weights.
    std::vector<float> colorsProbabilities;

    Grid<Ref<RingsController>> rings;
    // None while lines are shown.
    Ref<NextRingController> nextRing;
    std::vector<RingsLine> lines;
    std::vector<Ref<RingsController>> colorToRemove;
    // Where the last piece landed or the last colour merge began: coins rise from there.
    Ref<RingsController> currentRing;
    std::shared_ptr<GameStateRings> gameState;
    std::vector<int> colorsIndexes;
    std::vector<float> probabilities;
    int currentColorsCount = 0;

    GameController_Rings();
    ~GameController_Rings() override;

    void SpawnEmptyBrick(GridCoord coords);
    void SpawnRingBrick(GridCoord coords);
    // Offers a new piece, filled unless it is to take saved states.
    void SpawnNextRing(bool loaded);
    void SetNextRing(NextRingController& ring);
    // The states of every cell with more than ringsCount empty positions.
    std::vector<RingStates> FreeBricks(int ringsCount) const;
    // The most empty positions of any cell, at most maxRingsToSpawn.
    int MaxRingsCount() const;
    void GetProbabilities();
    void OnScoreUpdate();
    void RingOnPointerUp(NextRingController& ring);
    void HighlightField(NextRingController& ring, bool value);
    void CheckLines();
    // Appends a line when a colour of its first cell runs through all its cells.
    void CheckLine(std::vector<int> colors, const std::vector<Ref<RingsController>>& ringsLine);
    void CountScore();
    Routine DrawLines();
    void CreateLine(const RingsLine& line);
    void OnColorMerge(RingsController& ring, int value);
    void GetCoins();
    void CheckGameOver();
    // Resumes the saved game when the shared load check lets it; `nothingSaved` for a state
    // made just now.
    bool LoadGame(bool nothingSaved);
    void SaveGame();

    RingsController* CellAt(GridCoord coords) const;
    // The cell the piece would land in if let go now; none when it is off the board or the
    // cell cannot take it.
    std::optional<GridCoord> TargetCell(const NextRingController& ring) const;
    // Every cell's states in the saved layout (x × rows + y).
    std::vector<RingStates> BoardStates() const;

    // The lines a piece completed are still shown: the next piece comes when they clear.
    bool IsMoveRunning() const override;

protected:
    void Start() override;
    // Keeps the ghost on the cell under a held piece.
    void Update() override;

private:
    // What makes a saved game of the right size unfit to resume; "" when nothing does.
    std::string SavedGameProblem() const;
    bool AnyCellCanTake(const RingStates& piece) const;

    std::vector<Subscription> cellSubscriptions;
    Subscription pieceDown;
    Subscription pieceUp;
};

}  // namespace quorvel
