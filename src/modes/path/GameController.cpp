#include "modes/path/GameController.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "board/WaveAlgorithm.h"
#include "engine/Graphic.h"
#include "engine/ViewObject.h"
#include "progress/GameState.h"
#include "progress/UserProgress.h"
#include "shell/PlaySfx.h"

namespace quorvel {

namespace {
bool IsEmpty(const Ref<NumberedBrick>& cell) {
    return !NumberedBrick::Live(cell);
}

// Clearing the lowest set bit leaves zero just for a power of two: 8 & 7 is 0, but 12 & 11 is 8.
bool IsPowerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

}  // namespace

GameController::GameController() = default;
GameController::~GameController() = default;

void GameController::Start() {
    MergeHost& host = *this;
    merger = std::make_unique<MergeResolver>(*this, host, MergeRules::PathMerge(bricksToMerge));

    field = Grid<Ref<NumberedBrick>>(bricksCount.x, bricksCount.y);
    for (int x = 0; x < bricksCount.x; ++x)
        for (int y = 0; y < bricksCount.y; ++y) SpawnEmptyBrick({x, y});
    gameState = TakeGameState<GameState>();
    // The coming bricks are dealt once the game is known: a day's game deals them from its own
    // source, which a new game seeds as it starts.
    const bool resumed = LoadGame();
    SpawnNextBricks(resumed);
    if (resumed) {
        ResumeMerges(false);
        return;
    }
    SpawnStartingBricks();
    SaveGame();
}

int GameController::GetRandomNumber() const {
    return 1 << DealRange(0, 4);
}

int GameController::GetColorIndex(int number) const {
    return merger->GetColorIndex(number);
}

std::string GameController::SavedGameProblem(const std::vector<int>& saved) const {
    for (int n : saved) {
        if (n != 0 && (!IsPowerOfTwo(n) || n > MaxSavedNumber))
            return "its field holds " + std::to_string(n) + ", which is no power of two up to " +
                   std::to_string(MaxSavedNumber);
    }
    // An empty board offers no brick to move and never fills up.
    if (std::all_of(saved.begin(), saved.end(), [](int n) { return n == 0; }))
        return "its field holds no brick";
    return "";
}

bool GameController::LoadGame() {
    const std::vector<int> saved = gameState->GetField();
    // Nothing saved yet: the mode's first game.
    if (!ResumeSavedGame(*gameState, saved.empty(), saved.size(),
                         [this, &saved] { return SavedGameProblem(saved); }))
        return false;
    ForEachSavedBrick(saved, [this](GridCoord cell, int number) { Spawn(cell, number); });
    return true;
}

// Starts at most one merge per pass. Its callback scans again from the first cell, because the
// merge has changed the board, and passes true so that the last pass, which finds no group, saves
// the result.
void GameController::ResumeMerges(bool merged) {
    auto adjacent = [this](GridCoord c) { return GetAdjacentCoords(c); };
    for (int x = 0; x < bricksCount.x; ++x) {
        for (int y = 0; y < bricksCount.y; ++y) {
            NumberedBrick* brick = BrickAt({x, y});
            if (!brick) continue;
            const int number = brick->Number();
            auto holdsNumber = [number](const Ref<NumberedBrick>& cell) {
                NumberedBrick* b = NumberedBrick::Live(cell);
                return b && b->Number() == number;
            };
            if (static_cast<int>(
                    WaveAlgorithm::GetArea(field, {x, y}, adjacent, holdsNumber).size()) <
                bricksToMerge)
                continue;
            Merge({x, y}, true, [this] { ResumeMerges(true); });
            return;
        }
    }
    if (merged) SaveGame();
    // A board saved full (the program ended between the last drop's save and the game over)
    // takes no move: it is over.
    CheckGameOver();
}

void GameController::SaveGame() {
    gameState->SetField(FieldNumbers());
    UserProgress::Current().SaveGameState(StateKey());
}

void GameController::SpawnStartingBricks() {
    std::vector<GridCoord> cells;
    for (int x = 0; x < bricksCount.x; ++x)
        for (int y = 0; y < bricksCount.y; ++y) cells.push_back({x, y});
    for (int p = 1; p <= StartingBricks && !cells.empty(); ++p) {
        const auto index = static_cast<size_t>(DealRange(0, static_cast<int>(cells.size())));
        Spawn(cells[index], 1 << p);
        cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

NumberedBrick& GameController::Spawn(GridCoord coords, int number) {
    NumberedBrick& brick = SpawnBrick(coords, number, GetColorIndex(number));
    std::erase_if(brickClicks, [](const Subscription& s) { return !s.Active(); });
    brickClicks.push_back(
        brick.PointerClick.Subscribe([this](Brick& clicked) { OnNumberedBrickClick(clicked); }));
    return brick;
}

void GameController::SpawnEmptyBrick(GridCoord coords) {
    if (!emptyBrickTemplate || !fieldTransform) return;
    if (auto* cell = SpawnOnCell(*emptyBrickTemplate, coords).GetComponent<Brick>())
        cellClicks.push_back(
            cell->PointerClick.Subscribe([this, coords](Brick&) { OnEmptyBrickClick(coords); }));
}

void GameController::SpawnNextBricks(bool resumed) {
    nextBricks.clear();
    if (!nextBricksParent) return;
    std::vector<int> numbers;
    if (resumed && gameState->Deal()) numbers = gameState->Coming();
    const bool kept = static_cast<int>(numbers.size()) == nextBricksCount &&
                      std::all_of(numbers.begin(), numbers.end(),
                                  [](int n) { return n >= 1 && n <= 8 && IsPowerOfTwo(n); });
    if (!kept) {
        numbers.clear();
        for (int i = 0; i < nextBricksCount; ++i) numbers.push_back(GetRandomNumber());
    }
    if (gameState->Deal()) gameState->SetComing(numbers);
    for (int number : numbers) {
        ViewObject& view = Instantiate(*brickTemplate, nextBricksParent.Get());
        // The preview only shows what comes: a tap on it reaches nothing.
        std::vector<Graphic*> graphics;
        view.GetComponentsInChildren(graphics, true);
        for (Graphic* graphic : graphics) graphic->raycastTarget = false;
        auto* brick = view.GetComponent<NumberedBrick>();
        brick->SetNumber(number);
        brick->SetColorIndex(GetColorIndex(number));
        nextBricks.emplace_back(brick);
    }
}

void GameController::OnNumberedBrickClick(Brick& clicked) {
    auto* brick = dynamic_cast<NumberedBrick*>(&clicked);
    if (isAnimating || !brick || brick == currentBrick.Get()) return;
    // Its move is not done: it is drawn between cells, and its merge or drops are still to come.
    if (IsWalking(*brick)) return;
    std::optional<GridCoord> coords;
    // The handler is given only the brick, so field is searched for its cell; both loops stop once
    // coords is set.
    for (int x = 0; x < bricksCount.x && !coords; ++x)
        for (int y = 0; y < bricksCount.y && !coords; ++y)
            if (field[{x, y}].Get() == brick) coords = GridCoord{x, y};
    if (!coords) return;
    if (NumberedBrick* selected = NumberedBrick::Live(currentBrick)) selected->DoStopBlinking();
    brick->DoBlinkingAnimation();
    currentBrick = brick;
    currentBrickCoords = *coords;
    Play(clickSfx);
}

void GameController::OnEmptyBrickClick(GridCoord coords) {
    NumberedBrick* brick = NumberedBrick::Live(currentBrick);
    // While a brick walks, its move's merge or drops are still to come, and the next move must
    // be judged on the board they leave: the tap is refused and the selection stays.
    if (isAnimating || walkingBrick || !brick || BrickAt(coords)) return;
    brick->DoStopBlinking();
    auto adjacent = [this](GridCoord c) { return GetAdjacentCoords(c); };
    std::vector<GridCoord> path =
        WaveAlgorithm::GetPath(field, currentBrickCoords, coords, adjacent, IsEmpty);
    if (path.size() < 2) {
        currentBrick.Reset();
        NoPath.Raise();
        return;
    }

    KeepStateBeforeMove();
    // The board takes the move now; the walk only shows it.
    field[currentBrickCoords] = nullptr;
    field[coords] = brick;
    const int number = brick->Number();
    std::vector<Point2> positions;
    positions.reserve(path.size());
    for (GridCoord cell : path) positions.push_back(GetBrickPosition(ToPoint2(cell)));
    walkingBrick = brick;
    currentBrick.Reset();
    brick->DoLocalPath(std::move(positions), [this, coords, number] {
        walkingBrick.Reset();
        Arrive(coords, number);
    });
}

bool GameController::IsWalking(const NumberedBrick& brick) const {
    return walkingBrick.Get() == &brick;
}

void GameController::Arrive(GridCoord coords, int number) {
    auto adjacent = [this](GridCoord c) { return GetAdjacentCoords(c); };
    auto holdsNumber = [number](const Ref<NumberedBrick>& cell) {
        NumberedBrick* b = NumberedBrick::Live(cell);
        return b && b->Number() == number;
    };
    // Both set the lock before they return, in the frame the walk ends: no tap comes between
    // the walk and what it sets off.
    if (static_cast<int>(WaveAlgorithm::GetArea(field, coords, adjacent, holdsNumber).size()) <
        bricksToMerge)
        SpawnNewBricks([this] { CheckGameOver(); });
    else
        Merge(coords, true, [this] { SaveGame(); });
}

void GameController::SpawnNewBricks(std::function<void()> onComplete) {
    isAnimating = true;
    std::vector<int> numbers;
    // The numbers must be read before SpawnNextBricks replaces the row.
    for (const Ref<NumberedBrick>& ref : nextBricks) {
        if (NumberedBrick* brick = ref.Get()) {
            numbers.push_back(brick->Number());
            ViewObject::Destroy(brick->Object());
        }
    }
    SpawnNextBricks();
    SpawnNewBricks(std::move(numbers), [this, onComplete = std::move(onComplete)] {
        // Released before onComplete runs, because ResolveArrivals does nothing while the lock is
        // set.
        isAnimating = false;
        SaveGame();
        if (onComplete) onComplete();
    });
}

void GameController::SpawnNewBricks(std::vector<int> numbers, std::function<void()> onComplete) {
    // The merge after each drop clears the lock when it finds nothing; the drops that follow
    // are still part of the move, and taps during their landing must be ignored.
    isAnimating = true;
    std::vector<GridCoord> empty;
    for (int x = 0; x < bricksCount.x; ++x)
        for (int y = 0; y < bricksCount.y; ++y)
            if (!BrickAt({x, y})) empty.push_back({x, y});
    if (numbers.empty() || empty.empty()) {
        if (onComplete) onComplete();
        return;
    }
    const GridCoord coords =
        empty[static_cast<size_t>(DealRange(0, static_cast<int>(empty.size())))];
    const int number = numbers.front();
    numbers.erase(numbers.begin());
    NumberedBrick& brick = Spawn(coords, number);
    brick.DoLandingAnimation(
        [this, coords, rest = std::move(numbers), done = std::move(onComplete)]() mutable {
            Merge(coords, true, [this, rest = std::move(rest), done = std::move(done)]() mutable {
                SpawnNewBricks(std::move(rest), std::move(done));
            });
        });
    Play(landingSfx);
}

void GameController::CheckGameOver() {
    for (int x = 0; x < bricksCount.x; ++x)
        for (int y = 0; y < bricksCount.y; ++y)
            if (!BrickAt({x, y})) return;
    isAnimating = true;
    gameState->SetIsGameOver(true);
    UserProgress::Current().SaveGameState(StateKey());
    OnGameOver();
}

void GameController::Merge(GridCoord toMerge, bool continuous, std::function<void()> onComplete) {
    merger->Merge(toMerge, continuous, std::move(onComplete));
}

bool GameController::IsBoardSettled() const {
    return !isAnimating && !walkingBrick;
}

bool GameController::IsMoveRunning() const {
    // A finished game keeps its lock set, with nothing running.
    return walkingBrick || (isAnimating && gameState && !gameState->IsGameOver());
}

void GameController::AddScore(int points) {
    gameState->AddScore(points);
}

void GameController::PlayMergingSfx() {
    Play(mergingSfx);
}

}  // namespace quorvel
