// The rings mode in the real main scene with the SQLite store: the main-thread time of the
// frame in which a drop is let go, with what it sets off (a colour merge over the board, or
// three lines scored and cleared) and its saves; the slowest such frame; and, after lines, the
// frame that ends their display (the next piece and its save). The drag before is not timed.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

#include "BenchStore.h"
#include "BenchTemplates.h"
#include "app/MainScene.h"
#include "app/ModeTable.h"
#include "backends/headless/HeadlessDriver.h"
#include "engine/PrefStore.h"
#include "engine/Resources.h"
#include "modes/rings/GameController_Rings.h"
#include "modes/rings/GameStateRings.h"
#include "modes/rings/play/RingsPlayer.h"
#include "progress/ProgressTesting.h"
#include "progress/UserProgress.h"
#include "themes/ThemeController.h"

namespace quorvel {
namespace {

constexpr int E = RingsController::emptyColor;

struct DropCase {
    // Cells (x, y) → states; the piece; where it goes; what the drop must score; a cell and
    // what it must hold after the drop.
    std::vector<std::pair<GridCoord, RingStates>> board;
    RingStates piece;
    GridCoord target;
    int points;
    GridCoord probe;
    RingStates probeAfter;
};

// 0: a ring that completes nothing; 1: a green cell that clears green from six cells;
// 2: a red ring at the centre that completes a row, a column and a diagonal (7 × 3 points).
DropCase Case(int which) {
    switch (which) {
        case 1:
            return {{{{2, 0}, {3, E, 3}},
                     {{0, 0}, {3, 1, E}},
                     {{0, 1}, {E, 3, 2}},
                     {{0, 2}, {4, E, 3}},
                     {{1, 2}, {3, 0, E}},
                     {{2, 2}, {E, 3, 1}}},
                    {E, 3, E},
                    {2, 0},
                    0,
                    {0, 0},
                    {E, 1, E}};
        case 2:
            return {{{{0, 0}, {0, E, E}},
                     {{2, 2}, {0, 1, E}},
                     {{0, 1}, {0, E, 2}},
                     {{2, 1}, {0, E, E}},
                     {{1, 0}, {0, 3, E}},
                     {{1, 2}, {0, E, 4}}},
                    {E, 0, E},
                    {1, 1},
                    21,
                    {2, 2},
                    {E, 1, E}};
        default:
            return {{{{0, 0}, {0, E, E}}, {{2, 1}, {E, 1, E}}},
                    {E, E, 2},
                    {1, 1},
                    0,
                    {1, 1},
                    {E, E, 2}};
    }
}

template <typename Call>
double Timed(Call call) {
    const auto start = std::chrono::steady_clock::now();
    call();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_RingsDrop(benchmark::State& state) {
    std::optional<BenchStore> store(std::in_place);
    UseGameAssets();
    Resources::ClearTemplates();
    RegisterGameTemplates();
    UserProgress::Current().OnItemPurchased("Rings");
    UserProgress::Current().SetCurrentGameId("Rings");

    const DropCase drop = Case(static_cast<int>(state.range(0)));
    auto owned = std::make_unique<HeadlessDriver>();
    HeadlessDriver& driver = *owned;
    driver.GetEngine().SetSceneBuilder(BuildMainScene);
    RingsPlayer player(driver);
    double slowest = 0.0, displayEnd = 0.0;
    int displays = 0;
    for (auto _ : state) {
        GameStateRings saved;
        GameStateRings::Rings cells;
        for (int i = 0; i < 9; ++i)
            cells.push_back(std::make_shared<RingState>(RingState{{E, E, E}}));
        for (auto& [cell, states] : drop.board)
            cells[GameState::FieldIndex(cell, 3)]->State.assign(states.begin(), states.end());
        saved.SetRings(cells);
        saved.SetNextRings({drop.piece.begin(), drop.piece.end()});
        saved.SetColors(5);
        PrefStore::Current().SetString("Rings", saved.ToJson());
        testing::ResetUserProgress();
        ThemeController::ResetForTests();
        driver.GetEngine().LoadScene();
        driver.RunFrames(2);
        const Point2 to = player.ReleasePointFor(player.CellCenter(drop.target));
        driver.PointerDown(player.HomePoint());
        driver.PointerMove(to);
        driver.RunSeconds(0.15);

        const double seconds = Timed([&] { driver.PointerUp(to); });
        state.SetIterationTime(seconds);
        slowest = std::max(slowest, seconds);
        // After lines, the frame that ends their display offers the next piece and saves.
        while (!player.Piece()) {
            const double frame = Timed([&] { driver.Tick(); });
            if (player.Piece()) {
                displayEnd += frame;
                ++displays;
            }
        }

        if (player.Game().gameState->Score() != drop.points ||
            player.Game().CellAt(drop.probe)->ringStates != drop.probeAfter)
            state.SkipWithError("the drop did not do what it should");
    }
    state.counters["max_us"] = slowest * 1e6;
    if (displays > 0) state.counters["display_end_us"] = displayEnd / displays * 1e6;
    owned.reset();
    store.reset();
    ThemeController::ResetForTests();
}
BENCHMARK(BM_RingsDrop)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quorvel
