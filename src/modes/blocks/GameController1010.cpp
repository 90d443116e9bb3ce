/*
 * Turns the release of a tray figure into a move on the board and keeps the saved record in step
 * with it. The slots' PointerUp events lead to FigureOnPointerUp, which puts the bricks on cells,
 * clears lines, deals again when the tray is empty, saves, and then tests for the end; the later
 * steps rely on that order. FigureOffsets turns a slot's brick positions into whole cells for the
 * preview, the placement and the end test alike. The bricks on the field and in the slots are the
 * working state, and SaveGame reads the board and the tray's colours from them.
 */
#include "modes/blocks/GameController1010.h"

#include <algorithm>
#include <limits>

#include "board/PlacementPreview.h"
#include "engine/Words.h"
#include "modes/blocks/FigureController.h"
#include "modes/blocks/Figures1010.h"
#include "modes/blocks/GameState1010.h"
#include "progress/UserProgress.h"
#include "shell/PlaySfx.h"

namespace quorvel {

namespace {
// Exact comparison works because the dealt turns are 0 to 3 times 90, which a float holds without
// rounding. 360 or -90 is refused, although it would look the same as an accepted turn.
bool IsQuarterTurn(float degrees) {
    return degrees == 0.0f || degrees == 90.0f || degrees == 180.0f || degrees == 270.0f;
}
}  // namespace

// Defined here, where the types that the header only forward-declares are complete.
GameController1010::GameController1010() = default;
GameController1010::~GameController1010() = default;

// The field and gameState must be set before LoadGame, which spawns bricks into the one and reads
// the other. In a new game the tray is dealt before the board, so the draws from DealRange come in
// that order, and SaveGame comes last to record both.
void GameController1010::Start() {
    field = Grid<Ref<NumberedBrick>>(bricksCount.x, bricksCount.y);
    for (int x = 0; x < bricksCount.x; ++x)
        for (int y = 0; y < bricksCount.y; ++y) SpawnEmptyBrick({x, y});

    gameState = TakeGameState<GameState1010>();

    // The subscriptions are kept in a member because their callbacks capture this controller.
    for (const Ref<FigureController>& slot : figureControllers) {
        if (!slot) continue;
        pointerUpSubscriptions.push_back(slot->PointerUp.Subscribe(
            [this](FigureController& figure) { FigureOnPointerUp(figure); }));
    }

    if (LoadGame()) {
        // A save can hold a tray that fits nowhere (a run that ended between the placement's
        // save and the game-over test): it ends now rather than leave the player stuck.
        CheckGameOver();
        return;
    }
    SpawnNewFigures();
    SpawnStartingBricks();
    SaveGame();
}

// Handles the first held slot that has bricks and returns, so at most one figure is previewed per
// frame. The preview is hidden only when the loop finds no such slot.
void GameController1010::Update() {
    PlacementPreview* preview = placementPreview.Get();
    if (!preview) return;
    for (const Ref<FigureController>& slot : figureControllers) {
        if (!slot || !slot->IsHeld() || slot->bricks.empty()) continue;
        // A light shadow in the figure's colour as the theme paints it now.
        const NumberedBrick* first = NumberedBrick::Live(slot->bricks.front());
        ColorRgba color = first && first->sprite ? first->sprite->color : ColorRgba{};
        const std::vector<GridCoord> cells = CellsUnder(*slot);
        if (!cells.empty()) {
            color.a = PreviewAlpha;
            preview->Show(cells, color);
            // What the placement would clear besides its own cells, in the figure's colour too.
            std::vector<GridCoord> cleared = FullLines(cells);
            std::erase_if(cleared, [&cells](GridCoord c) {
                return std::find(cells.begin(), cells.end(), c) != cells.end();
            });
            color.a = ClearAlpha;
            preview->Mark(cleared, color);
            return;
        }
        // Where it does not fit, the outline of the cells of the board it is over, which leaves
        // the bricks there in sight: the figure rides above them under a finger, and the keys'
        // figure is shown by its ghost alone.
        std::vector<GridCoord> over = CellsCovered(*slot);
        // A figure partly over the edge is outlined by its cells on the board alone; one wholly
        // outside leaves an empty list.
        std::erase_if(over, [this](GridCoord c) { return !field.Contains(c); });
        preview->Mark({}, {});
        preview->Show(over, color, PlacementPreview::Look::Outline);
        return;
    }
    preview->Hide();
}

void GameController1010::SpawnEmptyBrick(GridCoord coords) {
    if (emptyBrickTemplate && fieldTransform) SpawnOnCell(*emptyBrickTemplate, coords);
}

void GameController1010::Spawn(GridCoord coords, int index) {
    // A brick's number is its colour index: that is what the board saves.
    SpawnBrick(coords, index, index);
}

// Draws without replacement: a picked cell leaves the list, so no two starting bricks share a
// cell. On a board with fewer cells than StartingBricks the loop stops once the list is empty.
void GameController1010::SpawnStartingBricks() {
    std::vector<GridCoord> cells;
    for (int x = 0; x < bricksCount.x; ++x)
        for (int y = 0; y < bricksCount.y; ++y) cells.push_back({x, y});
    for (int i = 0; i < StartingBricks && !cells.empty(); ++i) {
        const auto pick = static_cast<size_t>(DealRange(0, static_cast<int>(cells.size())));
        Spawn(cells[pick], DealRange(0, maxColorIndex));
        cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(pick));
    }
}

// Both lists are resized to the number of slots, which SavedGameProblem later demands of a record.
// The colour is not stored beside them: FigureColorIndexes reads it back from the bricks.
void GameController1010::SpawnNewFigures() {
    const size_t slots = figureControllers.size();
    figures.assign(slots, -1);
    figureRotations.assign(slots, 0.0f);
    for (size_t i = 0; i < slots; ++i) {
        // The three draws come before the slot is tested, so a missing slot uses up as many of
        // them as a present one. The upper bounds must be exclusive, since the first result
        // indexes the figure table.
        const int figure = DealRange(0, Figures1010::Count());
        const float rotation = static_cast<float>(DealRange(0, 4)) * QuarterTurn;
        const int color = DealRange(0, maxColorIndex);
        if (FigureController* slot = figureControllers[i].Get())
            SpawnFigure(*slot, figure, rotation, color);
        figures[i] = figure;
        figureRotations[i] = rotation;
    }
}

// Appends to the slot's brick list, so the slot must be empty when this is called. The bricks go
// in from the bottom row up and left to right, and the first of them is the one CellsCovered
// places the whole figure by.
void GameController1010::SpawnFigure(FigureController& figureController, int figureIndex,
                                     float rotation, int index) {
    ViewObject& slot = figureController.Object();
    slot.Rect().localRotation = Rotation::Identity();
    // A slot is four cells wide and high.
    const Point2 cell = slot.RectSize() / 4.0f;
    const Figures1010::Figure& figure = Figures1010::Figures[static_cast<size_t>(figureIndex)];
    const int rows = static_cast<int>(figure.size());
    for (int f = 0; f < rows; ++f) {
        // The table has its top row first while y grows upwards, so f = 0 takes the last row.
        const std::vector<int>& row = figure[static_cast<size_t>(rows - 1 - f)];
        const int columns = static_cast<int>(row.size());
        for (int c = 0; c < columns; ++c) {
            if (!row[static_cast<size_t>(c)]) continue;
            ViewObject& view = Instantiate(*brickTemplate, &slot);
            auto* brick = view.GetComponent<NumberedBrick>();
            figureController.bricks.emplace_back(brick);
            LayoutRect& rect = view.Rect();
            rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
            // Centres the grid on the slot. With three columns and a pivot of 0.5, c = 0, 1, 2
            // give -1, 0 and 1 cells; with two columns they give -0.5 and 0.5.
            rect.anchoredPosition = {
                (static_cast<float>(c) - static_cast<float>(columns) * 0.5f + rect.pivot.x) *
                    cell.x,
                (static_cast<float>(f) - static_cast<float>(rows) * 0.5f + rect.pivot.y) * cell.y};
            // Number and colour index must agree: the record is written from the number.
            brick->SetNumber(index);
            brick->SetColorIndex(index);
        }
    }
    // Turned last, because the positions above are laid out for the unturned slot; FigureOffsets
    // applies the slot's turn to them afterwards.
    figureController.Rotate(rotation);
}

// A release either places every brick or changes nothing on the board, in the tray record or in
// the score. An empty list from CellsUnder means the figure does not fit.
void GameController1010::FigureOnPointerUp(FigureController& figureController) {
    const std::vector<GridCoord> cells = CellsUnder(figureController);
    if (cells.empty()) {
        // Let go over the board where it does not fit (not simply put back off the board).
        const std::vector<GridCoord> covered = CellsCovered(figureController);
        if (std::any_of(covered.begin(), covered.end(),
                        [this](GridCoord c) { return field.Contains(c); }))
            figureController.MarkRefused();
        return;
    }
    // Has to run before the first brick moves or the score changes, or the kept state would
    // already contain part of the move.
    KeepStateBeforeMove();

    // cells[i] belongs to bricks[i], as FigureOffsets and CellsCovered both keep the order of the
    // bricks.
    for (size_t i = 0; i < cells.size(); ++i) {
        NumberedBrick* brick = NumberedBrick::Live(figureController.bricks[i]);
        brick->Object().Rect().localRotation = Rotation::Identity();
        PutOnCell(*brick, cells[i]);
        AddScore(1);
    }
    if (placementPreview) placementPreview->Hide();
    ShowScoreGain(WorldCentre(cells), static_cast<int>(cells.size()));
    // Uses the place where the figure was let go, so it must come before ResetPosition.
    TryAwardCoin(figureController.Object().Position());
    Play(landingSfx);

    // Only the figure index is marked as used. The slot's old turn stays in figureRotations, where
    // it still passes the quarter-turn check on loading.
    const auto slot = std::find(figureControllers.begin(), figureControllers.end(),
                                Ref<FigureController>(figureController));
    if (slot != figureControllers.end())
        figures[static_cast<size_t>(slot - figureControllers.begin())] = -1;
    // Drops the slot's references without destroying the bricks, which now stand on the board. The
    // tray test below counts a slot as used by this empty list.
    figureController.bricks.clear();
    figureController.ResetPosition();

    CheckLines();
    const bool trayEmpty =
        std::all_of(figureControllers.begin(), figureControllers.end(),
                    [](const Ref<FigureController>& s) { return !s || s->bricks.empty(); });
    // A new set is dealt before the save and the end test: SavedGameProblem refuses a record with
    // every slot used, and CheckGameOver would take an empty tray for a lost game. Lines are
    // cleared earlier still, so that both see the freed cells.
    if (trayEmpty) SpawnNewFigures();
    SaveGame();
    CheckGameOver();
}

// Looks for all full lines before anything is removed, so a cell can complete its column and its
// row at once. Such a crossing cell is listed once: on a 10 by 10 board, one full column and one
// full row give 19 cells, not 20.
std::vector<GridCoord> GameController1010::FullLines(const std::vector<GridCoord>& added) const {
    std::vector<GridCoord> cells;
    auto listed = [](const std::vector<GridCoord>& list, GridCoord c) {
        return std::find(list.begin(), list.end(), c) != list.end();
    };
    // Lets the preview ask about cells that hold no brick yet; CheckLines passes none, as the
    // placed bricks are already on the field.
    auto taken = [&](GridCoord c) { return BrickAt(c) != nullptr || listed(added, c); };
    for (int x = 0; x < bricksCount.x; ++x) {
        bool full = true;
        for (int y = 0; y < bricksCount.y && full; ++y) full = taken({x, y});
        if (full)
            for (int y = 0; y < bricksCount.y; ++y) cells.push_back({x, y});
    }
    for (int y = 0; y < bricksCount.y; ++y) {
        bool full = true;
        for (int x = 0; x < bricksCount.x && full; ++x) full = taken({x, y});
        if (!full) continue;
        for (int x = 0; x < bricksCount.x; ++x)
            if (!listed(cells, {x, y})) cells.push_back({x, y});
    }
    return cells;
}

// Relies on FullLines listing each cell once: at a second visit the cell would be empty and
// BrickAt would give null. Three bricks that complete a row of ten score 3 in the placement and 10
// here.
void GameController1010::CheckLines() {
    const std::vector<GridCoord> cells = FullLines({});
    if (cells.empty()) return;
    Play(mergingSfx);

    for (GridCoord cell : cells) {
        NumberedBrick* brick = BrickAt(cell);
        // The completion runs on the brick's own object, so the brick is alive when it runs.
        brick->DoMergingAnimation([brick] { ViewObject::Destroy(brick->Object()); });
        // The cell is freed at once, while the brick is still vanishing, so the save and the end
        // test that follow already count it as free.
        field[cell] = nullptr;
        AddScore(1);
    }
    ShowScoreGain(WorldCentre(cells), static_cast<int>(cells.size()));
}

// Returns at the first place where some waiting figure fits, in the turn its slot has now. Origins
// on the board are enough, because offsets are never negative and reach 0 on both axes.
void GameController1010::CheckGameOver() {
    for (const Ref<FigureController>& slot : figureControllers) {
        if (!slot || slot->bricks.empty()) continue;
        const std::vector<GridCoord> offsets = FigureOffsets(*slot);
        for (int x = 0; x < bricksCount.x; ++x)
            for (int y = 0; y < bricksCount.y; ++y)
                if (Fits({x, y}, offsets)) return;
    }
    gameState->SetIsGameOver(true);
    // Saved again because the game-over flag is set after SaveGame has run.
    UserProgress::Current().SaveGameState(StateKey());
    OnGameOver();
}

bool GameController1010::IsCanPlaceFigure(int x, int y,
                                          const FigureController& figureController) const {
    return Fits({x, y}, FigureOffsets(figureController));
}

bool GameController1010::Fits(GridCoord origin, const std::vector<GridCoord>& offsets) const {
    // all_of is true for an empty list, so without this test a figure with no usable offsets would
    // fit everywhere.
    if (offsets.empty()) return false;
    return std::all_of(offsets.begin(), offsets.end(),
                       [&](GridCoord o) { return IsFree(origin + o); });
}

// Turns each brick's position about the slot's centre, then measures from the lowest x and the
// lowest y. These may come from different bricks, so the corner itself can be an empty cell.
// Bricks of size 100 at (-50, 0) and (50, 0), turned by 90 degrees, lie at (0, -50) and (0, 50)
// and give (0, 0) and (0, 1).
std::vector<GridCoord> GameController1010::FigureOffsets(
    const FigureController& figureController) const {
    const Rotation turn = figureController.Object().Rect().localRotation;
    std::vector<Point2> turned;
    std::vector<Point2> sizes;
    constexpr float Largest = std::numeric_limits<float>::max();
    Point2 lowest{Largest, Largest};
    for (const Ref<Brick>& ref : figureController.bricks) {
        // One lost brick makes the whole figure unusable: the empty result means it fits nowhere.
        if (!ref) return {};
        const ViewObject& view = ref->Object();
        const Point2 p = turn.Apply(view.Rect().anchoredPosition);
        lowest = {std::min(lowest.x, p.x), std::min(lowest.y, p.y)};
        turned.push_back(p);
        sizes.push_back(view.RectSize());
    }
    std::vector<GridCoord> offsets;
    for (size_t i = 0; i < turned.size(); ++i) {
        const Point2 d = turned[i] - lowest;
        // Rounding absorbs the small errors that the rotation and the division leave.
        offsets.push_back({RoundToInt(d.x / sizes[i].x), RoundToInt(d.y / sizes[i].y)});
    }
    return offsets;
}

std::vector<GridCoord> GameController1010::CellsUnder(
    const FigureController& figureController) const {
    std::vector<GridCoord> cells = CellsCovered(figureController);
    // An empty list passes this test and is returned as it is, so callers see one answer, no
    // cells, for a figure that is missing or does not fit.
    if (!std::all_of(cells.begin(), cells.end(), [this](GridCoord c) { return IsFree(c); }))
        return {};
    return cells;
}

std::vector<GridCoord> GameController1010::CellsCovered(
    const FigureController& figureController) const {
    const std::vector<GridCoord> offsets = FigureOffsets(figureController);
    if (offsets.empty() || !NumberedBrick::Live(figureController.bricks.front())) return {};
    // Each brick rounded to its own nearest cell would break the shape where bricks lie on
    // cell borders (halves round to even: 2.5 and 3.5 go to 2 and 4) or while the figure is
    // still small from the tray; the shape is kept and placed by its first brick.
    const Brick& first = *figureController.bricks.front();
    const GridCoord firstCell =
        BrickPositionToCoords(figureController.LandingPoint(first), first.Object().Rect().pivot);
    std::vector<GridCoord> cells;
    // Shifts the offsets so that the first brick falls on firstCell. With firstCell (4, 2) and a
    // first offset of (1, 0), the offset (0, 1) becomes (3, 3). Results may be negative or past
    // the far edge.
    for (GridCoord o : offsets) {
        cells.push_back(
            {firstCell.x + o.x - offsets.front().x, firstCell.y + o.y - offsets.front().y});
    }
    return cells;
}

// Returns false when there is nothing to resume, and Start then sets up a new game. The slot lists
// can be indexed below because SavedGameProblem has compared their sizes with the number of slots.
bool GameController1010::LoadGame() {
    const std::vector<int> saved = gameState->GetField();
    // A record that holds nothing yet: the mode's first game.
    if (!ResumeSavedGame(*gameState, saved.empty() && gameState->GetFigures().empty(), saved.size(),
                         [this] { return SavedGameProblem(); }))
        return false;

    // The record's own base is used, not SavedColorIndexBase: an entry of 3 is colour 3 with base
    // 0 and colour 2 with base 1.
    const int base = gameState->ColorIndexBase();
    ForEachSavedBrick(saved,
                      [this, base](GridCoord cell, int value) { Spawn(cell, value - base); });
    figures = gameState->GetFigures();
    figureRotations = gameState->GetFigureRotations();
    const std::vector<int> colors = gameState->GetFigureIndexes();
    for (size_t i = 0; i < figureControllers.size(); ++i) {
        FigureController* slot = figureControllers[i].Get();
        if (slot && figures[i] >= 0) SpawnFigure(*slot, figures[i], figureRotations[i], colors[i]);
    }
    return true;
}

// Checks whatever LoadGame later uses as an index or a colour, and returns the first problem as
// text. The list sizes come first because the loops below index by slot.
std::string GameController1010::SavedGameProblem() const {
    const std::vector<int> saved = gameState->GetField();
    const std::vector<int> savedFigures = gameState->GetFigures();
    const std::vector<float> rotations = gameState->GetFigureRotations();
    const std::vector<int> colors = gameState->GetFigureIndexes();
    const size_t slots = figureControllers.size();
    if (savedFigures.size() != slots || rotations.size() != slots || colors.size() != slots)
        return Say("the tray has ", savedFigures.size(), " figures, ", rotations.size(),
                   " rotations and ", colors.size(), " colours for ", slots, " slots");

    const int base = gameState->ColorIndexBase();
    if (base != 0 && base != SavedColorIndexBase) return Say("colorIndexBase ", base);
    for (int x = 0; x < bricksCount.x; ++x) {
        for (int y = 0; y < bricksCount.y; ++y) {
            const int value = saved[GameState::FieldIndex({x, y}, bricksCount.y)];
            // 0 is an empty cell under either base. With six colours, base 1 admits entries 1 to 6
            // and base 0 admits 1 to 5.
            if (value != 0 && (value - base < 0 || value - base >= maxColorIndex))
                return Say("board entry ", value, " at (", x, ", ", y, ")");
        }
    }

    bool anyFigure = false;
    for (size_t i = 0; i < slots; ++i) {
        if (savedFigures[i] != -1 &&
            (savedFigures[i] < 0 || savedFigures[i] >= Figures1010::Count()))
            return Say("figure index ", savedFigures[i], " in slot ", i);
        // Turn and colour are checked for used slots too; SaveGame writes a valid pair for them,
        // the old turn and colour 0.
        if (!IsQuarterTurn(rotations[i])) return Say("rotation ", rotations[i], " in slot ", i);
        if (colors[i] < 0 || colors[i] >= maxColorIndex)
            return Say("colour index ", colors[i], " in slot ", i);
        anyFigure = anyFigure || savedFigures[i] >= 0;
    }
    if (!anyFigure) return "every slot of the tray is used";
    return "";
}

// The field and the base must be set together: FieldValues adds SavedColorIndexBase, and a record
// with another base would load with shifted colours. A game loaded with base 0 is thus converted
// at its first save.
void GameController1010::SaveGame() {
    gameState->SetField(FieldValues());
    gameState->SetFigures(figures);
    gameState->SetFigureRotations(figureRotations);
    gameState->SetFigureIndexes(FigureColorIndexes());
    gameState->SetColorIndexBase(SavedColorIndexBase);
    UserProgress::Current().SaveGameState(StateKey());
}

std::vector<int> GameController1010::FieldValues() const {
    std::vector<int> values(static_cast<size_t>(bricksCount.x * bricksCount.y), 0);
    for (int x = 0; x < bricksCount.x; ++x) {
        for (int y = 0; y < bricksCount.y; ++y) {
            if (NumberedBrick* brick = BrickAt({x, y}))
                values[GameState::FieldIndex({x, y}, bricksCount.y)] =
                    brick->Number() + SavedColorIndexBase;
        }
    }
    return values;
}

// Adds an entry even for a missing or used slot, so that position i stays the same slot as in
// figures and figureRotations.
std::vector<int> GameController1010::FigureColorIndexes() const {
    std::vector<int> colors;
    for (const Ref<FigureController>& slot : figureControllers) {
        NumberedBrick* first =
            slot && !slot->bricks.empty() ? NumberedBrick::Live(slot->bricks.front()) : nullptr;
        colors.push_back(first ? first->Number() : 0);
    }
    return colors;
}

bool GameController1010::IsFree(GridCoord coords) const {
    return field.Contains(coords) && !BrickAt(coords);
}

Point2 GameController1010::WorldCentre(const std::vector<GridCoord>& cells) const {
    Point2 sum;
    for (GridCoord cell : cells) sum = sum + CellWorldCenter(cell);
    // No cells give the untouched sum instead of a division by zero.
    return cells.empty() ? sum : sum / static_cast<float>(cells.size());
}

void GameController1010::AddScore(int points) {
    gameState->AddScore(points);
}

}  // namespace quorvel
