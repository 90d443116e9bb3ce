/*
 * Runs a tap game on a full grid of numbered bricks. A tap passes from OnClick through Merge and
 * SpawnNewBricks to CheckGameOver, each stage started by the completion callback of the one
 * before. The isAnimating flag keeps further taps out meanwhile: the MergeHost interface can set
 * it during a merge, and SpawnNewBricks clears it once the new bricks have landed. Start has to
 * create the merger, the grid and the state before a saved board is loaded or a new one dealt.
 */
#include "modes/tap/GameController_Get11.h"

#include <algorithm>
#include <string>
#include <utility>

#include "board/WaveAlgorithm.h"
#include "engine/Animator.h"
#include "engine/Control.h"
#include "progress/GameState.h"
#include "progress/UserProgress.h"
#include "shell/PlaySfx.h"

namespace quorvel {

GameController_Get11::GameController_Get11() = default;
GameController_Get11::~GameController_Get11() = default;

void GameController_Get11::Start() {
    // MergeHost is a private base, so the conversion has to happen here inside the class;
    // std::make_unique could not do it from the outside.
    MergeHost& host = *this;
    merger = std::make_unique<MergeResolver>(*this, host, MergeRules::TapMerge());
    field = Grid<Ref<NumberedBrick>>(bricksCount.x, bricksCount.y);

    gameState = TakeGameState<GameState>();

    if (!LoadGame()) {
        SpawnStartingBricks();
        SaveGame();
    }
    // A full board is judged whenever it is made, not only after a refill: a resumed board
    // with no move left (the game was closed while its last refill landed), or a starting one,
    // ends at once instead of waiting for a tap that can only fail.
    CheckGameOver();
}

int GameController_Get11::LargestNumber() const {
    int largest = 0;
    for (int x = 0; x < bricksCount.x; ++x)
        for (int y = 0; y < bricksCount.y; ++y)
            if (NumberedBrick* brick = BrickAt({x, y}))
                largest = std::max(largest, brick->Number());
    return largest;
}

int GameController_Get11::GetRandomNumber() const {
    // An empty board gives 0, which is raised to 4, so the first bricks are dealt from the
    // smallest range; a board holding a 9 is capped at 6.
    const int limit = std::clamp(LargestNumber(), 4, 6);
    return DealRange(1, limit);
}

bool GameController_Get11::LoadGame() {
    const std::vector<int> saved = gameState->GetField();
    // A state without a board is one no game has been played in yet.
    if (!ResumeSavedGame(*gameState, saved.empty(), saved.size(),
                         [this] { return SavedGameProblem(); }))
        return false;
    // The check found no empty cell: every cell gets its brick back.
    ForEachSavedBrick(saved, [this](GridCoord cell, int number) { Spawn(cell, number); });
    return true;
}

std::string GameController_Get11::SavedGameProblem() const {
    const std::vector<int> saved = gameState->GetField();
    // Every save is made from a full board.
    if (std::find(saved.begin(), saved.end(), 0) != saved.end())
        return "an empty cell on a board that is always full";
    if (auto bad = std::find_if(saved.begin(), saved.end(),
                                [](int n) { return n < 1 || n > LargestSavedNumber; });
        bad != saved.end())
        return "the number " + std::to_string(*bad) + ", which no game makes";
    return "";
}

void GameController_Get11::SpawnStartingBricks() {
    for (int x = 0; x < bricksCount.x; ++x)
        for (int y = 0; y < bricksCount.y; ++y) Spawn({x, y}, GetRandomNumber());
}

void GameController_Get11::SaveGame() {
    gameState->SetField(FieldNumbers());
    UserProgress::Current().SaveGameState(StateKey());
}

NumberedBrick& GameController_Get11::Spawn(GridCoord cell, int number) {
    NumberedBrick& brick = SpawnBrick(cell, number, GetColorIndex(number));
    // Subscriptions of bricks that are gone are dropped before the new one is added, so the list
    // does not grow with every refill.
    std::erase_if(brickClicks, [](const Subscription& s) { return !s.Active(); });
    brickClicks.push_back(brick.PointerClick.Subscribe([this](Brick& b) { OnClick(b); }));
    return brick;
}

std::vector<GridCoord> GameController_Get11::GetGroup(GridCoord cell) const {
    const NumberedBrick* start = BrickAt(cell);
    // On an empty cell the predicate below rejects every brick because start is null; the 0 is
    // only a placeholder.
    const int number = start ? start->Number() : 0;
    return WaveAlgorithm::GetArea(
        field, cell, [this](GridCoord c) { return GetAdjacentCoords(c); },
        [start, number](const Ref<NumberedBrick>& ref) {
            const NumberedBrick* brick = NumberedBrick::Live(ref);
            return start && brick && brick->Number() == number;
        });
}

void GameController_Get11::LabelCells() {
    for (int x = 0; x < bricksCount.x; ++x) {
        for (int y = 0; y < bricksCount.y; ++y) {
            NumberedBrick* brick = BrickAt({x, y});
            if (!brick) continue;
            Control* cell = brick->Object().GetComponent<Control>();
            // A brick that lives through a move already has its control, which is reused and given
            // the current number and place.
            if (!cell) cell = &brick->Object().AddComponent<Control>();
            cell->role = "cell";
            // Grid rows count up from the bottom, spoken ones down from the top: with 5 rows, y =
            // 4 is row 1 and y = 0 is row 5.
            cell->label = std::to_string(brick->Number()) + ", row " +
                          std::to_string(bricksCount.y - y) + ", column " + std::to_string(x + 1);
        }
    }
}

void GameController_Get11::CheckGameOver() {
    // Comes before the search for a move, which returns early, so the labels are refreshed whether
    // or not the game goes on.
    LabelCells();
    for (int x = 0; x < bricksCount.x; ++x)
        for (int y = 0; y < bricksCount.y; ++y)
            if (GetGroup({x, y}).size() >= 2) return;
    // The lock is set and not released here, so OnClick ignores taps on the finished board. The
    // flag is saved before OnGameOver runs.
    isAnimating = true;
    gameState->SetIsGameOver(true);
    UserProgress::Current().SaveGameState(StateKey());
    OnGameOver();
}

void GameController_Get11::SpawnNewBricks(std::function<void()> onComplete) {
    isAnimating = true;
    Ref<GameController_Get11> self(this);
    int d = -1;
    bool spawned = false;
    for (int y = 0; y < bricksCount.y; ++y) {
        for (int x = 0; x < bricksCount.x; ++x) {
            if (BrickAt({x, y})) continue;
            // Rows are visited from the bottom up, so d is the lowest row with a gap. With 5 rows
            // and d = 3, a brick for row 3 starts at row 5 and one for row 4 at row 6; both fall 2
            // rows.
            if (d < 0) d = y;
            NumberedBrick& brick = Spawn({x, y}, GetRandomNumber());
            // Every new brick falls by the same number of rows, so they enter as one block
            // whose lowest row starts just above the board.
            brick.Object().Rect().anchoredPosition =
                GetBrickPosition(ToPoint2({x, y + bricksCount.y - d}));
            // Only the first brick's landing releases the lock and calls onComplete, so the
            // completion runs once however many bricks fall.
            const bool first = !spawned;
            spawned = true;
            Ref<NumberedBrick> ref(brick);
            brick.DoLocalFall(GetBrickPosition(ToPoint2({x, y})), [self, ref, first, onComplete] {
                NumberedBrick* landed = ref.Get();
                if (!landed) return;
                if (!first) {
                    landed->DoLandingAnimation({});
                    return;
                }
                // The others land at the same moment.
                landed->DoLandingAnimation([self, onComplete] {
                    // The callback may fire after the controller is gone; the Ref then yields null
                    // and nothing is touched.
                    GameController_Get11* game = self.Get();
                    if (!game) return;
                    game->isAnimating = false;
                    if (onComplete) onComplete();
                });
            });
        }
    }
    if (spawned) {
        // The new bricks already hold their cells in the grid, so the refilled board is saved
        // while they are still falling.
        SaveGame();
        return;
    }
    // Nothing was missing, so no landing will ever release the lock; it is done here, before the
    // callback.
    isAnimating = false;
    if (onComplete) onComplete();
    SaveGame();
}

void GameController_Get11::OnClick(Brick& brick) {
    if (isAnimating) return;
    for (int x = 0; x < bricksCount.x; ++x) {
        for (int y = 0; y < bricksCount.y; ++y) {
            NumberedBrick* tapped = BrickAt({x, y});
            if (tapped != &brick) continue;
            if (GetGroup({x, y}).size() < 2) {
                if (auto* animator = tapped->Object().GetComponent<Animator>())
                    animator->SetTrigger(NudgeTrigger);
            } else {
                // Kept only when the tap has a group to merge, and before Merge changes the board,
                // so a fruitless tap does not replace the state kept earlier.
                KeepStateBeforeMove();
            }
            Ref<GameController_Get11> self(this);
            Merge({x, y}, false, [self] {
                if (GameController_Get11* game = self.Get())
                    game->SpawnNewBricks([self] {
                        if (GameController_Get11* g = self.Get()) g->CheckGameOver();
                    });
            });
            return;
        }
    }
}

void GameController_Get11::Merge(GridCoord toMerge, bool continuous,
                                 std::function<void()> onComplete) {
    merger->Merge(toMerge, continuous, std::move(onComplete));
}

bool GameController_Get11::IsBoardSettled() const {
    return !isAnimating && !AnyBrickMoving();
}

bool GameController_Get11::IsMoveRunning() const {
    // Game over leaves isAnimating set for good, so the flag counts as a running move only while
    // the game is not over. Before Start there is no state to ask, hence the null test.
    return (isAnimating && gameState && !gameState->IsGameOver()) || AnyBrickMoving();
}

void GameController_Get11::AddScore(int points) {
    gameState->AddScore(points);
}

void GameController_Get11::PlayMergingSfx() {
    Play(mergingSfx);
}

}  // namespace quorvel
