/*
 * Runs the dice game: deals one die or a pair into the tray, puts them on the board where they are
 * dropped, merges groups of equal numbers and stores the result. Start builds the merger and the
 * board, then resumes a saved game or deals a new one. A drop empties the tray and starts a
 * routine that merges, deals, saves and checks for the end, in that order. `isPlacing` spans that
 * routine and bars further drops, while `isMerging` and `awaitedBrick` tie it to the one merge it
 * waits for. The hammer takes a shorter path: blow, short wait, charge, save.
 */
#include "modes/dice/GameController_Merged.h"

#include <algorithm>
#include <utility>

#include "board/MoveHelper.h"
#include "board/PlacementPreview.h"
#include "board/WaveAlgorithm.h"
#include "engine/PrefStore.h"
#include "engine/Resources.h"
#include "modes/dice/Destroy.h"
#include "modes/dice/DestroyButton.h"
#include "modes/dice/GameStateMerged.h"
#include "modes/dice/MergedBrick.h"
#include "modes/dice/NextBrickController.h"
#include "progress/UserProgress.h"
#include "shell/PlaySfx.h"
#include "themes/ThemeController.h"

namespace quorvel {

GameController_Merged::GameController_Merged() = default;
GameController_Merged::~GameController_Merged() = default;

// The order matters: LoadGame puts dice into `field` and reads `gameState`, and a resumed game may
// start merging at once, so the merger, the grid and the state must exist before it.
void GameController_Merged::Start() {
    MergeHost& host = *this;
    merger = std::make_unique<MergeResolver>(
        *this, host,
        MergeRules::Dice(bricksToMerge, [this](NumberedBrick& seed, GridCoord cell,
                                               std::function<void()> onComplete) {
            // The merger hands a seed here and goes on when onComplete runs, which for a number up
            // to MaxNumber is at once.
            AnimateDestroyBrick(seed, cell, std::move(onComplete));
        }));

    field = Grid<Ref<NumberedBrick>>(bricksCount.x, bricksCount.y);
    for (int x = 0; x < bricksCount.x; ++x)
        for (int y = 0; y < bricksCount.y; ++y) SpawnEmptyBrick({x, y});

    gameState = TakeGameState<GameStateMerged>();

    if (nextBrickController) {
        clickSubscription = nextBrickController->PointerClick.Subscribe(
            [this](NextBrickController& piece) { OnNextBrickClick(piece); });
        pointerUpSubscription = nextBrickController->PointerUp.Subscribe(
            [this](NextBrickController& piece) { OnNextBrickPointerUp(piece); });
    }

    if (LoadGame()) {
        // A game that ended in the middle of a chain left a group that still has to merge.
        if (std::vector<GridCoord> seeds = UnmergedGroups(); !seeds.empty()) {
            // Set before the routine starts, so that a drop made meanwhile is turned away;
            // ResumeMerges clears it.
            isPlacing = true;
            Object().StartRoutine(ResumeMerges(std::move(seeds)));
        }
        return;
    }
    SpawnNextBricks(nullptr);
    // Stored at once, so a game closed before its first move comes back with the same tray.
    SaveGame();
}

// Returns false when there is no game to go on with, and Start then deals a new one. On true the
// board is filled and the tray holds dice, either the saved ones or a fresh deal.
bool GameController_Merged::LoadGame() {
    const std::vector<int> saved = gameState->GetField();
    if (!ResumeSavedGame(*gameState, saved.empty(), saved.size(),
                         [this] { return SavedGameProblem(); }))
        return false;
    ForEachSavedBrick(saved, [this](GridCoord cell, int number) {
        SpawnBrick(cell, number, GetColorIndex(number));
    });
    // Older saves made in the middle of a placement hold no tray: the game goes on with its
    // board and score and a tray dealt now.
    const std::vector<int> tray = gameState->GetNextBricks();
    if (!tray.empty()) {
        SpawnNextBricks(&tray);
        return true;
    }
    SpawnNextBricks(nullptr);
    SaveGame();
    return true;
}

std::string GameController_Merged::SavedGameProblem() const {
    const std::vector<int> saved = gameState->GetField();
    const std::vector<int> tray = gameState->GetNextBricks();
    // Numbers no game can make mean a damaged save: a new game, rather than dice that never
    // fit (a tray of three) or values beyond the top face.
    auto badField = [](int n) { return n < 0 || n > MaxNumber; };
    // Zero passes on the board, where it stands for an empty cell, but not in the tray, where each
    // entry must be a die.
    auto badTray = [](int n) { return n < 1 || n > MaxNumber; };
    if (std::any_of(saved.begin(), saved.end(), badField))
        return "a number no die shows on the board";
    if (static_cast<int>(tray.size()) > nextBrickMaxCount ||
        std::any_of(tray.begin(), tray.end(), badTray))
        return "a tray no game deals";
    return "";
}

// Writes board and tray together, so the two in the store belong to the same moment. Callers may
// call it at any time: in the middle of a placement it returns without writing, unless the game is
// over.
void GameController_Merged::SaveGame() {
    std::vector<int> tray;
    if (nextBrickController) {
        for (const Ref<Brick>& ref : nextBrickController->bricks)
            if (NumberedBrick* die = NumberedBrick::Live(ref)) tray.push_back(die->Number());
    }
    // Between a drop and the next deal the tray is empty; a board saved then could not be
    // played on. The placement is saved when it ends, so a game closed in between comes back
    // as it was before the drop.
    if (tray.empty() && !gameState->IsGameOver()) return;
    gameState->SetField(FieldNumbers());
    gameState->SetNextBricks(tray);
    UserProgress::Current().SaveGameState(StateKey());
}

// A cell beyond the edge counts as not free, so callers can pass neighbours of edge cells
// unchecked. Contains has to come first, since it guards the lookup.
bool GameController_Merged::IsFree(GridCoord coords) const {
    return field.Contains(coords) && !BrickAt(coords);
}

void GameController_Merged::SpawnEmptyBrick(GridCoord coords) {
    if (emptyBrickTemplate && fieldTransform) SpawnOnCell(*emptyBrickTemplate, coords);
}

// Fills the tray with the given numbers, or with random ones when `bricks` is null. It adds to the
// tray's list and does not clear it, so the list must be empty on entry, as it is after a drop.
void GameController_Merged::SpawnNextBricks(const std::vector<int>* bricks) {
    NextBrickController& piece = *nextBrickController;
    piece.ResetPosition();
    int count = bricks ? static_cast<int>(bricks->size()) : DealRange(1, nextBrickMaxCount + 1);
    // A pair that finds no two free cells side by side is cut to one die, so a board with single
    // gaps can still be played on.
    if (count > 1 && !IsCanPlaceBricks(count)) --count;
    if (count <= 0) return;

    for (int i = 0; i < count; ++i) {
        ViewObject& view = Instantiate(*brickTemplate, &piece.Object());
        auto* die = view.GetComponent<NumberedBrick>();
        auto inTray = [&piece](int number) {
            return std::any_of(piece.bricks.begin(), piece.bricks.end(),
                               [number](const Ref<Brick>& b) {
                                   NumberedBrick* other = NumberedBrick::Live(b);
                                   return other && other->Number() == number;
                               });
        };
        // Drawn again while the tray already holds the number, so a dealt pair shows two different
        // faces. A saved tray takes its own number instead of the draw.
        int drawn = DealRange(1, MaxNumber);
        while (inTray(drawn)) drawn = DealRange(1, MaxNumber);
        const int number = bricks ? (*bricks)[static_cast<size_t>(i)] : drawn;
        die->SetNumber(number);
        die->SetColorIndex(GetColorIndex(number));
        piece.bricks.emplace_back(die);
        LayoutRect& rect = view.Rect();
        rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};

        if (count == 1) {
            if (nextBrickAnimator) nextBrickAnimator->SetActive(false);
            rect.anchoredPosition = {};
            break;
        }
        const float d = i == 0 ? -1.0f : 1.0f;
        // The anchors sit in the tray's middle, so the first die goes left of it and the second
        // right. With a width of 100, a pivot of 0.5 and an offset of 5 they stand at -55 and 55.
        rect.anchoredPosition = {d * view.RectSize().x * rect.pivot.x + d * OffsetBetweenNextBricks,
                                 0.0f};
        if (nextBrickAnimator) nextBrickAnimator->SetActive(true);
    }
    UpdateTurnHint();
}

// All or nothing: one cell that is taken or off the board makes the result empty. Otherwise the
// cells follow the order of the piece's dice, which the drop relies on to pair them.
std::vector<GridCoord> GameController_Merged::TargetCells(const NextBrickController& piece) const {
    std::vector<GridCoord> cells = CellsCovered(piece);
    for (GridCoord cell : cells)
        if (!IsFree(cell)) return {};
    return cells;
}

// The cells under the piece, whether free or not and possibly off the board; callers filter them.
// A die that is gone, or a tray of neither one nor two dice, gives an empty list.
std::vector<GridCoord> GameController_Merged::CellsCovered(const NextBrickController& piece) const {
    std::vector<Point2> units;
    for (const Ref<Brick>& ref : piece.bricks) {
        Brick* die = ref.Get();
        if (!die) return {};
        units.push_back(PositionToCellUnits(piece.LandingPoint(*die), die->Object().Rect().pivot));
    }
    std::vector<GridCoord> cells;
    if (units.size() == 1) {
        cells.push_back({RoundToInt(units[0].x), RoundToInt(units[0].y)});
    } else if (units.size() == 2) {
        // Rounded one by one, two dice a little more than a cell apart can round away from
        // each other and leave a cell between them: the pair is placed as one piece instead.
        const Point2 d = units[1] - units[0];
        // The pair lies along the axis on which its dice are further apart, x on a tie, and the
        // step points from the first die to the second.
        const GridCoord step = std::abs(d.x) >= std::abs(d.y) ? GridCoord{d.x < 0 ? -1 : 1, 0}
                                                              : GridCoord{0, d.y < 0 ? -1 : 1};
        const Point2 middle = (units[0] + units[1]) * 0.5f;
        // Example: dice at x 1.45 and 2.65 would round to 1 and 3. Their middle is 2.05, half a
        // step back is 1.55, so the first takes cell 2 and the second cell 3.
        const GridCoord first{RoundToInt(middle.x - 0.5f * static_cast<float>(step.x)),
                              RoundToInt(middle.y - 0.5f * static_cast<float>(step.y))};
        cells = {first, first + step};
    }
    return cells;
}

// Redraws the preview every frame while the piece is dragged. It asks TargetCells, as the drop
// does, so the copies appear on the very cells the dice would take.
void GameController_Merged::Update() {
    PlacementPreview* preview = placementPreview.Get();
    if (!preview || !nextBrickController) return;
    if (!nextBrickController->IsDragging()) {
        preview->Hide();
        return;
    }
    const std::vector<GridCoord> cells = TargetCells(*nextBrickController);
    if (!cells.empty()) {
        std::vector<const NumberedBrick*> dice;
        for (const Ref<Brick>& brick : nextBrickController->bricks)
            dice.push_back(NumberedBrick::Live(brick));
        preview->ShowCopies(cells, dice, PreviewAlpha);
        return;
    }
    // Where they do not fit, the outline of the cells of the board they are over, in the
    // theme's text colour, which stands out on any cell and leaves the dice there in sight.
    std::vector<GridCoord> over = CellsCovered(*nextBrickController);
    std::erase_if(over, [this](GridCoord c) { return !field.Contains(c); });
    const auto theme = ThemeController::Instance().CurrentTheme();
    preview->Show(over, theme ? theme->text : ColorRgba{1, 1, 1, 1},
                  PlacementPreview::Look::Outline);
}

// Here `bricksCount` is the number of dice and hides the board size of the same name. For a pair,
// one free neighbour on any side is enough, because the player can turn the piece.
bool GameController_Merged::IsCanPlaceBricks(int x, int y, int bricksCount) const {
    if (!IsFree({x, y})) return false;
    if (bricksCount == 1) return true;
    for (GridCoord n : GetAdjacentCoords({x, y}))
        if (IsFree(n)) return true;
    return false;
}

bool GameController_Merged::IsCanPlaceBricks(int nextBricksCount) const {
    for (int x = 0; x < bricksCount.x; ++x)
        for (int y = 0; y < bricksCount.y; ++y)
            if (IsCanPlaceBricks(x, y, nextBricksCount)) return true;
    return false;
}

// Must follow a deal or a resumed tray, since it judges the dice now in the tray. Callers have
// just saved the board, so only the game-over flag is new when the state is written again.
void GameController_Merged::CheckGameOver() {
    const int trayCount =
        nextBrickController ? static_cast<int>(nextBrickController->bricks.size()) : 0;
    if (IsCanPlaceBricks(trayCount)) return;
    gameState->SetIsGameOver(true);
    UserProgress::Current().SaveGameState(StateKey());
    OnGameOver();
}

void GameController_Merged::OnNextBrickClick(NextBrickController&) {
    if (!isAnimating) Play(clickSfx);
    // The hint is visible only for an untaught pair, so this click shows that the player has found
    // the turn. The stored 1 keeps UpdateTurnHint from showing it again.
    if (turnHint && turnHint->ActiveSelf()) {
        PrefStore::Current().SetInt(TurnHintKey, 1);
        turnHint->SetActive(false);
    }
}

void GameController_Merged::UpdateTurnHint() {
    if (!turnHint || !nextBrickController) return;
    turnHint->SetActive(nextBrickController->bricks.size() == 2 &&
                        PrefStore::Current().GetInt(TurnHintKey, 0) == 0);
}

// Takes a drop or refuses it. Nothing on the board or in the tray changes until all target cells
// are known to be free, so a refused piece stays whole.
void GameController_Merged::OnNextBrickPointerUp(NextBrickController& piece) {
    // A resumed board first finishes the merges it still owes (the tray holds dice meanwhile).
    if (isPlacing) return;
    const std::vector<GridCoord> cells = TargetCells(piece);
    if (cells.empty() || cells.size() != piece.bricks.size()) {
        // Let go over the board where it does not fit (not simply put back off the board).
        const std::vector<GridCoord> covered = CellsCovered(piece);
        if (std::any_of(covered.begin(), covered.end(),
                        [this](GridCoord c) { return field.Contains(c); }))
            piece.MarkRefused();
        return;
    }
    // Has to run before the first die is put down, while board and tray still show the position
    // before the move.
    KeepStateBeforeMove();
    Play(landingSfx);

    std::vector<Ref<NumberedBrick>> placed;
    for (size_t i = 0; i < piece.bricks.size(); ++i) {
        auto* die = NumberedBrick::Live(piece.bricks[i]);
        PutOnCell(*die, cells[i]);
        placed.emplace_back(die);
    }
    piece.ResetBricksRotation();
    // From here until the next deal the tray is empty, which makes SaveGame skip its write. The
    // dice now belong to the board and are followed through `placed`.
    piece.bricks.clear();
    if (nextBrickAnimator) nextBrickAnimator->SetActive(false);
    if (turnHint) turnHint->SetActive(false);
    if (placementPreview) placementPreview->Hide();

    isPlacing = true;
    Object().StartRoutine(MergeBricks(std::move(placed)));
}

// Checks the dropped dice one after another and waits for each merge to end before the next check,
// because a chain can change or remove the other die.
Routine GameController_Merged::MergeBricks(std::vector<Ref<NumberedBrick>> bricks) {
    // Shared with the merge callbacks, which may run after this routine has ended and its own
    // variables are gone.
    auto list = std::make_shared<std::vector<Ref<NumberedBrick>>>(std::move(bricks));
    // The lower number goes first: a drop of 5 and 2 is checked as 2, then 5, so what the 2 grows
    // into is already on the board when the 5 is looked at. Dead dice count as 0.
    std::stable_sort(list->begin(), list->end(),
                     [](const Ref<NumberedBrick>& a, const Ref<NumberedBrick>& b) {
                         return (a ? a->Number() : 0) < (b ? b->Number() : 0);
                     });
    auto adjacent = [this](GridCoord c) { return GetAdjacentCoords(c); };

    while (!list->empty()) {
        Ref<NumberedBrick> d = list->front();
        // A die swallowed by an earlier merge is no longer live and just leaves the list below.
        // The number and cell are read now, not at the drop, as a merge may have changed them.
        if (NumberedBrick* die = NumberedBrick::Live(d)) {
            const int number = die->Number();
            const GridCoord cell =
                BrickPositionToCoords(die->Object().Position(), die->Object().Rect().pivot);
            auto holdsNumber = [number](const Ref<NumberedBrick>& c) {
                NumberedBrick* b = NumberedBrick::Live(c);
                return b && b->Number() == number;
            };
            if (field.Contains(cell) &&
                static_cast<int>(
                    WaveAlgorithm::GetArea(field, cell, adjacent, holdsNumber).size()) >=
                    bricksToMerge) {
                // Both are set before Merge, whose callback compares and clears them. Set
                // afterwards, a callback that came at once would be overwritten and the wait would
                // never end.
                isMerging = true;
                awaitedBrick = d;
                Ref<GameController_Merged> self(this);
                Merge(cell, true, [self, list, d] {
                    GameController_Merged* game = self.Get();
                    if (!game) return;
                    auto it = std::find(list->begin(), list->end(), d);
                    if (it != list->end()) list->erase(it);
                    // Only the callback of the awaited die ends the wait; a late one from an
                    // earlier chain must not release the merge that is running now.
                    if (game->awaitedBrick == d) {
                        game->isMerging = false;
                    } else if (!game->isPlacing) {
                        // A chain that runs on after its placement was saved: keep the stored
                        // board equal to the live one.
                        game->SaveGame();
                    }
                });
                co_await WaitUntil{[this] { return !isMerging; }};
                // The callback has already taken this die off the list, so the loop goes on with
                // the next one. With the reference cleared, a later callback no longer counts as
                // awaited.
                awaitedBrick.Reset();
                continue;
            }
        }
        list->erase(list->begin());
    }

    co_await WaitSeconds{SpawnDelay};
    // The deal comes before the save, which writes nothing for an empty tray, and before the end
    // check, which needs the new dice.
    SpawnNextBricks(nullptr);
    isPlacing = false;
    SaveGame();
    CheckGameOver();
}

// One seed for each group large enough to merge. Every group found is marked as seen, so it is
// walked once: with three to merge, equal dice at (0,0), (0,1) and (1,1) give the single seed
// (0,0).
std::vector<GridCoord> GameController_Merged::UnmergedGroups() const {
    std::vector<GridCoord> seeds;
    Grid<char> seen(bricksCount.x, bricksCount.y);
    auto adjacent = [this](GridCoord c) { return GetAdjacentCoords(c); };
    for (int x = 0; x < bricksCount.x; ++x) {
        for (int y = 0; y < bricksCount.y; ++y) {
            const NumberedBrick* die = BrickAt({x, y});
            if (!die || seen[{x, y}]) continue;
            const int number = die->Number();
            auto holdsNumber = [number](const Ref<NumberedBrick>& c) {
                NumberedBrick* b = NumberedBrick::Live(c);
                return b && b->Number() == number;
            };
            const std::vector<GridCoord> group =
                WaveAlgorithm::GetArea(field, {x, y}, adjacent, holdsNumber);
            for (GridCoord c : group) seen[c] = 1;
            if (static_cast<int>(group.size()) >= bricksToMerge) seeds.push_back({x, y});
        }
    }
    return seeds;
}

// Finishes the merges a saved board still owes. Unlike MergeBricks it deals nothing, because the
// tray already holds dice. Start must have set `isPlacing`, which is cleared here.
Routine GameController_Merged::ResumeMerges(std::vector<GridCoord> seeds) {
    for (GridCoord cell : seeds) {
        Ref<NumberedBrick> seed = field[cell];
        // The seeds were gathered before the first merge, so an earlier chain may have used up
        // this die.
        if (!NumberedBrick::Live(seed)) continue;
        isMerging = true;
        awaitedBrick = seed;
        Ref<GameController_Merged> self(this);
        Merge(cell, true, [self, seed] {
            if (GameController_Merged* game = self.Get(); game && game->awaitedBrick == seed)
                game->isMerging = false;
        });
        co_await WaitUntil{[this] { return !isMerging; }};
        awaitedBrick.Reset();
    }
    isPlacing = false;
    SaveGame();
    CheckGameOver();
}

// Both overloads pass the work to the merger made in Start, so neither may be called before it.
void GameController_Merged::Merge(GridCoord toMerge, bool continuous,
                                  std::function<void()> onComplete) {
    merger->Merge(toMerge, continuous, std::move(onComplete));
}

void GameController_Merged::Merge(std::vector<GridCoord> toMerge, bool continuous,
                                  std::function<void()> onComplete) {
    merger->Merge(std::move(toMerge), continuous, std::move(onComplete));
}

// Blows up a seed that has grown past MaxNumber, together with the dice around it; for a lower
// number it reports completion at once. Otherwise onComplete waits until the blast is over.
void GameController_Merged::AnimateDestroyBrick(NumberedBrick& brick, GridCoord coords,
                                                std::function<void()> onComplete) {
    if (brick.Number() <= MaxNumber) {
        if (onComplete) onComplete();
        return;
    }
    const std::vector<GridCoord> around = GetAdjacentAreaCoords(coords);
    // The seed goes first and without delay: its number is above what SavedGameProblem accepts, so
    // it must be off the board before anything is saved.
    DestroyBrick(coords);
    Play(blastSfx);
    ++blastsRunning;
    MoveHelper::DelayedCall(Object(), BlastNeighboursDelay, [this, around] {
        // The cells were noted, not the dice: whatever stands there when the delay ends is
        // removed, and empty cells are skipped.
        for (GridCoord c : around) DestroyBrick(c);
    });

    Ref<ViewObject> effect;
    if (const ViewTemplate* vfx = Resources::LoadTemplate("DestroyVFX")) {
        ViewObject& view = Instantiate(*vfx, fieldTransform->Parent());
        // The block's cells that lie on the board: a blast at an edge stays on the board.
        const GridCoord low{std::max(coords.x - 1, 0), std::max(coords.y - 1, 0)};
        const GridCoord high{std::min(coords.x + 1, bricksCount.x - 1),
                             std::min(coords.y + 1, bricksCount.y - 1)};
        const Point2 empty =
            emptyBrickTemplate ? emptyBrickTemplate->rect.sizeDelta : GetBrickSize();
        const Point2 cell = GetBrickSize();
        const Point2 cells = ToPoint2(high - low) + Point2{1.0f, 1.0f};
        // The gap after the last cell is taken off. With a cell step of 100 and an empty cell of
        // 90, a blast inside the board is 3 * 100 - 10 = 290 wide, and one in a corner, two cells
        // wide, is 190.
        view.Rect().sizeDelta = Scale(cells, cell) - (cell - empty);
        view.SetPosition((CellWorldCenter(low) + CellWorldCenter(high)) * 0.5f);
        effect = view;
    }
    MoveHelper::DelayedCall(Object(), BlastSeconds, [this, effect, onComplete] {
        if (ViewObject* view = effect.Get()) ViewObject::Destroy(*view);
        --blastsRunning;
        if (onComplete) onComplete();
    });
}

void GameController_Merged::DestroyBrick(GridCoord coords) {
    NumberedBrick* die = BrickAt(coords);
    if (!die) return;
    ViewObject::Destroy(die->Object());
    // Cleared right away so that the cell counts as free and the save leaves the die out. During a
    // placement that save is skipped; while a resumed board merges, it is written.
    field[coords] = nullptr;
    SaveGame();
}

// The effect hangs beside the board, not on the struck die, because the click handler destroys
// that die right after. It removes itself and does not count as a running blast.
void GameController_Merged::ShowHammerBlow(Point2 worldPosition) {
    const ViewTemplate* vfx = Resources::LoadTemplate("DestroyVFX");
    if (!vfx || !fieldTransform) return;
    ViewObject& view = Instantiate(*vfx, fieldTransform->Parent());
    view.Rect().sizeDelta =
        emptyBrickTemplate ? emptyBrickTemplate->rect.sizeDelta : GetBrickSize();
    view.SetPosition(worldPosition);
    ViewObject::Destroy(view, BlowSeconds);
}

void GameController_Merged::AfterDestroyBrick() {
    // The die is still on the board and in the store: the blow is the move.
    KeepStateBeforeMove();
    isHammering = true;
    Destroy::SetHammersOnBoard(false);
    Play(hammerSfx);
    Object().StartRoutine(SaveCurrentScene());
}

Routine GameController_Merged::SaveCurrentScene() {
    // The click handler destroys the die only after AfterDestroyBrick has returned. The wait lets
    // that happen, so the saved board no longer holds it.
    co_await WaitSeconds{0.1};
    UserProgress& progress = UserProgress::Current();
    progress.AddCoins(-(hammer ? hammer->price : 0));
    SaveGame();
    isHammering = false;
}

// `isPlacing` covers the merges and the pause before the deal; the blast count also covers a chain
// that runs on after its placement has ended. The hammer strikes only when this is true.
bool GameController_Merged::IsBoardSettled() const {
    return !isAnimating && !isPlacing && blastsRunning == 0 && !AnyBrickMoving();
}

// Adds the moment between a hammer blow and its save, when the board is at rest but the coins and
// the board are not yet stored.
bool GameController_Merged::IsMoveRunning() const {
    return !IsBoardSettled() || isHammering;
}

// Changes the state in memory only; the store gets the points with the next save that goes
// through.
void GameController_Merged::AddScore(int points) {
    gameState->AddScore(points);
}

void GameController_Merged::PlayMergingSfx() {
    Play(mergingSfx);
}

}  // namespace quorvel
