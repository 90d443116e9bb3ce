#pragma once
// The block-placement mode. A square board starts with nine coloured bricks on random cells;
// the tray offers one block figure per slot, each of a random shape, quarter turn and colour.
// The player drags a figure onto the board: if each of its bricks lands on a free cell they
// become board bricks (a point each), and every full column and row clears together (a point
// per cleared cell). When every slot is used a new set is dealt; the game is over when no
// figure left in the tray fits anywhere. The board and the tray are saved after every
// placement; a board entry is the brick's colour index plus the state's colorIndexBase.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BaseGameController.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ViewTemplate.h"

namespace quorvel {

class FigureController;
class GameState1010;
class PlacementPreview;
class PlaySfx;

class GameController1010 : public BaseGameController {
public:
    static constexpr int StartingBricks = 9;
    // The base this game saves the board with: an entry of 0 is an empty cell whatever colour
    // the bricks have.
    static constexpr int SavedColorIndexBase = 1;
    // The turns a figure is dealt with, in degrees counter-clockwise.
    static constexpr float QuarterTurn = 90.0f;
    // How strongly the cells a held figure would take show its colour.
    static constexpr float PreviewAlpha = 0.4f;
    // How strongly the other cells of the lines it would clear show it.
    static constexpr float ClearAlpha = 0.55f;

    // Editor-set.
    const ViewTemplate* emptyBrickTemplate = nullptr;
    // The tray slots, in tray order.
    std::vector<Ref<FigureController>> figureControllers;
    Ref<PlaySfx> landingSfx;
    Ref<PlaySfx> mergingSfx;
    int maxColorIndex = 6;
    // Shows where the held figure would land.
    Ref<PlacementPreview> placementPreview;

    // Per slot: the figure index dealt to it, −1 once placed; and its turn in degrees.
    std::vector<int> figures;
    std::vector<float> figureRotations;

    std::shared_ptr<GameState1010> gameState;

    GameController1010();
    ~GameController1010() override;

    void SpawnEmptyBrick(GridCoord coords);
    void Spawn(GridCoord coords, int index);
    void SpawnStartingBricks();
    void SpawnNewFigures();
    void SpawnFigure(FigureController& figureController, int figureIndex, float rotation,
                     int index);
    void FigureOnPointerUp(FigureController& figureController);
    void CheckLines();
    // The cells of every full column and row (each cell once) if the `added` cells were taken
    // too.
    std::vector<GridCoord> FullLines(const std::vector<GridCoord>& added) const;
    void CheckGameOver();
    // Whether the slot's figure fits with the lower-left corner of its extent on (x, y).
    bool IsCanPlaceFigure(int x, int y, const FigureController& figureController) const;
    bool LoadGame();
    void SaveGame();

    // Each brick's cell relative to the lower-left corner of the figure's extent, as the slot
    // is turned now, in the order of its bricks.
    std::vector<GridCoord> FigureOffsets(const FigureController& figureController) const;
    // The cells the slot's figure lies over now, on the board or not: its first brick's cell,
    // the others in the figure's shape from there.
    std::vector<GridCoord> CellsCovered(const FigureController& figureController) const;
    // The cells it takes if it is let go now: CellsCovered, or none when any of them is off the
    // board or taken.
    std::vector<GridCoord> CellsUnder(const FigureController& figureController) const;

    // The board as it is saved: x × rows + y, a brick's colour index plus SavedColorIndexBase,
    // 0 for an empty cell.
    std::vector<int> FieldValues() const;
    // The colour index of each slot's figure (of its first brick), 0 for a used slot.
    std::vector<int> FigureColorIndexes() const;

    // The lines a placement cleared are still vanishing.
    bool IsMoveRunning() const override { return AnyBrickMoving(); }

protected:
    void Start() override;
    // Keeps the placement preview on the cells under the held figure, with the lines it would
    // clear marked; one the keys hold where it does not fit is shown in outline.
    void Update() override;

private:
    bool IsFree(GridCoord coords) const;
    bool Fits(GridCoord origin, const std::vector<GridCoord>& offsets) const;
    // What makes a saved game of the right size unfit to resume; "" when nothing does.
    std::string SavedGameProblem() const;
    void AddScore(int points);
    // The middle of these cells, in world space.
    Point2 WorldCentre(const std::vector<GridCoord>& cells) const;

    std::vector<Subscription> pointerUpSubscriptions;
};

}  // namespace quorvel
