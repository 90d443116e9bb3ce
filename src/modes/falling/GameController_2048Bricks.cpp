/*
 * Runs the falling-brick game: one brick steps down, lands and merges, and the next one enters.
 * Update's timer and the down command call MoveDown, which lowers the brick a row or calls Land;
 * Land leads through Merge to SpawnNextBrick, which starts the next round or ends the game. The
 * falling brick is an ordinary entry of the field, and currentBrick says which one, so both have
 * to change together. While isAnimating is set, neither the timer nor the player's commands move a
 * brick.
 */
#include "modes/falling/GameController_2048Bricks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "board/PlacementPreview.h"
#include "board/TakeBack.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/PrefStore.h"
#include "engine/Time.h"
#include "modes/falling/GameState2048Bricks.h"
#include "modes/falling/InputController.h"
#include "progress/Statistics.h"
#include "progress/UserProgress.h"
#include "shell/PlaySfx.h"

namespace quorvel {

namespace {
constexpr float OddColumnAlpha = 0.55f;
constexpr float EvenColumnAlpha = 0.2f;

// 2, 4, 8, … up to the largest power of two an int holds.
bool IsBrickNumber(int n) {
    // A power of two has a single bit set, so clearing its lowest bit leaves zero: 8 & 7 is 0, but
    // 6 & 5 is 4. The lower limit keeps out 1, 0 and negative numbers.
    return n >= 2 && (n & (n - 1)) == 0;
}

}  // namespace

GameController_2048Bricks::GameController_2048Bricks() = default;
GameController_2048Bricks::~GameController_2048Bricks() = default;

void GameController_2048Bricks::SetIsAnimating(bool value) {
    isAnimating = value;
    // Forgets an earlier column tap, so that a down command for the next brick does not drop it
    // all the way on the strength of that tap.
    if (value) isMoved = false;
}

void GameController_2048Bricks::Start() {
    MergeHost& host = *this;
    // Has to exist before a brick is spawned or numbered, because GetColorIndex asks it for the
    // colour.
    merger = std::make_unique<MergeResolver>(*this, host, MergeRules::FallingBricks());

    if (spawnColumns) SpawnColumns();

    // The callbacks hold a bare this, so OnDestroy must release them; a command raised later would
    // otherwise reach a destroyed controller.
    leftSubscription = InputController::Left.Subscribe([this] { OnLeft(); });
    rightSubscription = InputController::Right.Subscribe([this] { OnRight(); });
    downSubscription = InputController::Down.Subscribe([this] { OnDown(); });
    moveSubscription = InputController::Move.Subscribe([this](int column) { OnTapMove(column); });

    // The preview is a normal brick that is never put in the field. It stays for the whole game
    // and only changes its number.
    ViewObject& preview = Instantiate(*brickTemplate, nextBrickPoint.Get());
    LayoutRect& rect = preview.Rect();
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.anchoredPosition = {};
    nextBrick = preview.GetComponent<NumberedBrick>();

    // Must be sized before LoadGame, which checks the saved cell against it and spawns into it.
    field = Grid<Ref<NumberedBrick>>(bricksCount.x, bricksCount.y);

    gameState = TakeGameState<GameState2048Bricks>();

    if (!LoadGame()) {
        SpawnStartingBricks();
        SetNumber(*nextBrick, GetRandomNumber());
        SaveGame();
    }
    appearance = PrefStore::Current().GetString(StateKey());
    ShowLandingCell();
}

void GameController_2048Bricks::OnDestroy() {
    leftSubscription.Reset();
    rightSubscription.Reset();
    downSubscription.Reset();
    moveSubscription.Reset();
}

void GameController_2048Bricks::SpawnColumns() {
    const Point2 size = FieldSize();
    // A field 500 wide with 5 columns gives strips 100 wide, each centred on its column and at
    // half the field's height.
    const float width = size.x / static_cast<float>(bricksCount.x);
    for (int i = 0; i < bricksCount.x; ++i) {
        ViewObject& strip = Instantiate(*columnTemplate, columnsParent.Get());
        LayoutRect& rect = strip.Rect();
        rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
        rect.anchoredPosition = {GetBrickPosition(ToPoint2({i, 0})).x, size.y * 0.5f};
        rect.sizeDelta = {width, size.y};
        if (auto* brick = strip.GetComponent<Brick>(); brick && brick->sprite)
            brick->sprite->color.a = i % 2 == 1 ? OddColumnAlpha : EvenColumnAlpha;
    }
}

void GameController_2048Bricks::SpawnStartingBricks() {
    currentBrick = SpawnCell();
    Spawn(currentBrick, GetRandomNumber());
    // Deals 2, 4, 8 and so on across the bottom row, one of each in random order. Five columns get
    // 2 to 32, and as no number comes twice, no two neighbours start out equal.
    std::vector<int> numbers;
    for (int k = 1; k <= bricksCount.x; ++k) numbers.push_back(1 << k);
    for (int i = 0; i < bricksCount.x; ++i) {
        const int index = DealRange(0, static_cast<int>(numbers.size()));
        Spawn({i, 0}, numbers[static_cast<size_t>(index)]);
        // Removing the drawn number is what prevents repeats; the next draw uses the shorter list.
        numbers.erase(numbers.begin() + index);
    }
}

void GameController_2048Bricks::Spawn(GridCoord coords, int number) {
    SpawnBrick(coords, number, GetColorIndex(number));
}

void GameController_2048Bricks::SetNumber(NumberedBrick& brick, int number) const {
    brick.SetNumber(number);
    brick.SetColorIndex(GetColorIndex(number));
}

int GameController_2048Bricks::GetRandomNumber() const {
    // The end of the range is exclusive, hence the + 1: powers run from 1 to MaxSpawnPower, and
    // the smallest number is 2.
    return 1 << DealRange(1, MaxSpawnPower + 1);
}

int GameController_2048Bricks::GetColorIndex(int number) const {
    return merger->GetColorIndex(number);
}

std::string GameController_2048Bricks::SavedGameProblem() const {
    const GameState2048Bricks& state = *gameState;
    const std::vector<int> saved = state.GetField();
    // Zero marks an empty cell, so it passes here although it is no brick's number.
    if (std::any_of(saved.begin(), saved.end(), [](int n) { return n != 0 && !IsBrickNumber(n); }))
        return "a number no brick can have on the board";
    const GridCoord current = state.CurrentBrick();
    if (!field.Contains(current)) {
        std::string where = "the current brick off the board at (";
        where += std::to_string(current.x);
        where += ", ";
        where += std::to_string(current.y);
        return where + ")";
    }
    // Comes after the board check, since a cell off the board would give an index that does not
    // belong to it.
    if (saved[GameState::FieldIndex(current, bricksCount.y)] == 0)
        return "the current brick on an empty cell";
    if (!IsBrickNumber(state.NextBrick())) return "a preview number no brick can have";
    return "";
}

bool GameController_2048Bricks::LoadGame() {
    const std::vector<int> saved = gameState->GetField();
    // Nothing saved yet: a first start.
    if (!ResumeSavedGame(*gameState, saved.empty(), saved.size(),
                         [this] { return SavedGameProblem(); }))
        return false;
    // This spawns the falling brick too, as it is saved with the field; the saved cell then only
    // tells which brick it is.
    ForEachSavedBrick(saved, [this](GridCoord cell, int number) { Spawn(cell, number); });
    currentBrick = gameState->CurrentBrick();
    SetNumber(*nextBrick, gameState->NextBrick());
    return true;
}

void GameController_2048Bricks::SaveGame() {
    gameState->SetField(FieldNumbers());
    gameState->SetCurrentBrick(currentBrick);
    gameState->SetNextBrick(nextBrick ? nextBrick->Number() : 0);
    UserProgress::Current().SaveGameState(StateKey());
}

bool GameController_2048Bricks::IsTimeHeld() {
    return Time::TimeScale() <= 0.0f;
}

void GameController_2048Bricks::Update() {
    if (isAnimating) return;
    // The descent is this mode's only per-frame work, so the loop keeps ticking just for it,
    // and sleeps while time is held.
    if (IsTimeHeld()) return;
    Engine::Current().RequestFrame();

    timeSinceMoveDown += Time::DeltaTime();
    if (isFalling) {
        const float fallStep = 1.0f / fallSpeed;
        if (timeSinceMoveDown < fallStep) return;
        // Subtracting instead of zeroing carries the rest over: with a step of 0.1, an elapsed
        // 0.13 leaves 0.03 for the next one.
        timeSinceMoveDown -= fallStep;
        MoveDown();
        // Still set while the brick drops or its landing runs. It is clear here only if the next
        // brick's turn already came within MoveDown.
        if (isFalling) return;
    }
    const float step = 1.0f / speed;
    if (timeSinceMoveDown >= step) {
        timeSinceMoveDown -= step;
        MoveDown();
    }
}

// Finishes a fast drop at once instead of over several frames. Each call lowers the brick one row
// until it lands; without a fast drop nothing happens.
void GameController_2048Bricks::HurryMove() {
    while (isFalling && !isAnimating) MoveDown();
}

void GameController_2048Bricks::MoveDown() {
    const GridCoord below{currentBrick.x, currentBrick.y - 1};
    // The row is tested first, so nothing is looked up below row 0.
    if (currentBrick.y > 0 && !BrickAt(below)) {
        Ref<NumberedBrick> brick = field[currentBrick];
        field[currentBrick] = nullptr;
        currentBrick = below;
        field[currentBrick] = brick;
        if (NumberedBrick* b = brick.Get())
            b->Object().Rect().anchoredPosition = GetBrickPosition(ToPoint2(currentBrick));
        // A down command without a column tap before it therefore hurries only one step.
        speed = StepSpeed;
        // Saved at each step, so a resumed game finds the brick in the row it had reached.
        SaveGame();
        ShowLandingCell();
        return;
    }
    Land();
}

bool GameController_2048Bricks::IsMoveRunning() const {
    // Game over leaves isAnimating set for good, so that state must not pass for a running move.
    return isAnimating && gameState && !gameState->IsGameOver();
}

// Walks down while the cell below is empty: from (2, 6) over a column filled up to row 1, it stops
// at (2, 2).
GridCoord GameController_2048Bricks::LandingCell() const {
    GridCoord cell = currentBrick;
    while (cell.y > 0 && !BrickAt({cell.x, cell.y - 1})) --cell.y;
    return cell;
}

void GameController_2048Bricks::ShowLandingCell() {
    PlacementPreview* preview = placementPreview.Get();
    if (!preview) return;
    NumberedBrick* brick = BrickAt(currentBrick);
    const GridCoord landing = LandingCell();
    // A brick already at its landing cell would cover its own preview.
    if (isAnimating || !brick || !brick->sprite || landing == currentBrick) {
        preview->Hide();
        return;
    }
    ColorRgba color = brick->sprite->color;
    color.a = PreviewAlpha;
    preview->Show({landing}, color);
}

void GameController_2048Bricks::Land() {
    // Set first: it stops Update, and it makes ShowLandingCell hide the preview.
    SetIsAnimating(true);
    ShowLandingCell();
    Play(landingSfx);
    NumberedBrick* brick = BrickAt(currentBrick);
    // The animation may finish after the controller is gone, so the callbacks keep a Ref and check
    // it rather than use this.
    Ref<GameController_2048Bricks> self(this);
    auto resolve = [self] {
        GameController_2048Bricks* game = self.Get();
        if (!game) return;
        game->SetIsAnimating(false);
        game->Merge({game->currentBrick}, [self] {
            if (GameController_2048Bricks* g = self.Get()) g->SpawnNextBrick();
        });
    };
    // Without a brick to animate the callback runs directly; otherwise isAnimating would stay set
    // and the game would stop.
    if (brick)
        brick->DoLandingAnimation(resolve);
    else
        resolve();
}

void GameController_2048Bricks::SpawnNextBrick() {
    // The brick that landed has made its move.
    take_back::Keep(StateKey(), appearance);
    Statistics::Current().OnMove(Object().Name());
    isFalling = false;
    currentBrick = SpawnCell();
    if (BrickAt(currentBrick)) {
        // The entry cell is taken, so the game is over. The flag is not cleared again here, which
        // keeps the timer and the commands from moving anything.
        SetIsAnimating(true);
        // The stored board is the settled one the player sees under the panel.
        gameState->SetField(FieldNumbers());
        gameState->SetCurrentBrick(currentBrick);
        gameState->SetIsGameOver(true);
        UserProgress::Current().SaveGameState(StateKey());
        OnGameOver();
        return;
    }
    // The previewed number enters play first; only then does the preview draw a new one.
    Spawn(currentBrick, nextBrick->Number());
    if (auto* animator = field[currentBrick]->Object().GetComponent<Animator>())
        animator->SetTrigger(AppearTrigger);
    SetNumber(*nextBrick, GetRandomNumber());
    speed = StepSpeed;
    SaveGame();
    // Read after the save, so it holds the board with the new brick and the new preview. The next
    // landing hands this text to take_back::Keep.
    appearance = PrefStore::Current().GetString(StateKey());
    ShowLandingCell();
}

void GameController_2048Bricks::Move(int column) {
    const GridCoord target{column, currentBrick.y};
    // The brick's own cell counts as taken, so a move to its present column ends here too.
    if (!field.Contains(target) || BrickAt(target)) return;
    Ref<NumberedBrick> brick = field[currentBrick];
    field[currentBrick] = nullptr;
    currentBrick = target;
    field[currentBrick] = brick;
    if (NumberedBrick* b = brick.Get())
        b->Object().Rect().anchoredPosition = GetBrickPosition(ToPoint2(currentBrick));
    ShowLandingCell();
}

void GameController_2048Bricks::MoveHorizontally(int delta) {
    Move(currentBrick.x + delta);
}

void GameController_2048Bricks::OnLeft() {
    if (IsTimeHeld() || isAnimating || isFalling) return;
    MoveHorizontally(-1);
}

void GameController_2048Bricks::OnRight() {
    if (IsTimeHeld() || isAnimating || isFalling) return;
    MoveHorizontally(1);
}

void GameController_2048Bricks::OnTapMove(int column) {
    if (IsTimeHeld()) return;
    // Set even if the brick cannot reach the column: the down command that follows then drops it
    // where it is.
    isMoved = true;
    if (isAnimating || isFalling) return;
    // Checks each cell on the way, so the brick cannot jump over another. From column 1 to 4 it
    // needs 2, 3 and 4 free; a brick in 3 leaves free at 1, less than the distance of 3, and
    // nothing moves.
    const int direction = column > currentBrick.x ? 1 : -1;
    const int distance = std::abs(column - currentBrick.x);
    int free = 0;
    for (int x = currentBrick.x + direction; free < distance; x += direction) {
        const GridCoord cell{x, currentBrick.y};
        if (!field.Contains(cell) || BrickAt(cell)) break;
        ++free;
    }
    if (free < distance) return;
    Move(column);
}

void GameController_2048Bricks::OnDown() {
    if (IsTimeHeld()) return;
    speed = DownSpeed;
    // The full drop needs a column tap first. Without one, only the higher speed set above takes
    // effect.
    if (isAnimating || isFalling || !isMoved) return;
    // The first row is taken at once by the call below, and the next follows after a whole fall
    // step.
    timeSinceMoveDown = 0.0f;
    isFalling = true;
    MoveDown();
}

void GameController_2048Bricks::Merge(std::vector<GridCoord> toMerge,
                                      std::function<void()> onComplete) {
    merger->Merge(std::move(toMerge), true, std::move(onComplete));
}

void GameController_2048Bricks::AddScore(int points) {
    gameState->AddScore(points);
}

void GameController_2048Bricks::PlayMergingSfx() {
    Play(mergingSfx);
}

void GameController_2048Bricks::PlayLandingSfx() {
    Play(landingSfx);
}

}  // namespace quorvel
