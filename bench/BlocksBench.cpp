// The block mode's heaviest move as the player makes it, through the real main scene: the
// release of the tray's last figure, which fills a row and a column (their clear), deals a new
// set, saves and runs the game-over test. Timed: the one frame in which the release is
// handled, each on its own (median, 99th percentile, slowest), with the save going to the
// SQLite store on the real disk or to memory.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>

#include "BenchStore.h"
#include "BenchTemplates.h"
#include "Latencies.h"
#include "app/MainScene.h"
#include "app/ModeTable.h"
#include "backends/headless/HeadlessDriver.h"
#include "engine/PrefStore.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "modes/blocks/GameController1010.h"
#include "modes/blocks/GameState1010.h"
#include "modes/blocks/play/BlocksPlayer.h"
#include "progress/ProgressTesting.h"
#include "progress/UserProgress.h"
#include "themes/ThemeController.h"

namespace quorvel {
namespace {

void RegisterOnce() {
    RegisterTemplatesOnce();
}

// Row 0 and column 9 full but for (9, 0), a few other bricks, and one single brick left in
// the tray: dropped on (9, 0) it clears 19 cells and empties the tray.
std::string SavedGame() {
    GameState1010 state;
    std::vector<int> field(100, 0);
    for (int i = 0; i < 9; ++i) {
        field[GameState::FieldIndex({i, 0}, 10)] = 1 + i % 6;
        field[GameState::FieldIndex({9, i + 1}, 10)] = 1 + (i + 2) % 6;
    }
    for (int i = 1; i < 8; ++i) field[GameState::FieldIndex({i, i + 1}, 10)] = 1 + i % 6;
    state.SetField(field);
    state.SetFigures({-1, 0, -1});
    state.SetFigureRotations({0.0f, 0.0f, 0.0f});
    state.SetFigureIndexes({0, 3, 0});
    state.SetColorIndexBase(GameController1010::SavedColorIndexBase);
    state.SetScore(120);
    return state.ToJson();
}

void BM_BlocksPlacementWithClearDealAndSave(benchmark::State& state) {
    RegisterOnce();
    std::optional<BenchStore> disk;
    std::optional<testing::ScopedProgressStore> memory;
    if (state.range(0) == 1)
        disk.emplace();
    else
        memory.emplace();
    Random::Seed(1);
    HeadlessDriver driver;
    driver.GetEngine().SetSceneBuilder(BuildMainScene);
    BlocksPlayer player(driver);
    const std::string saved = SavedGame();
    std::vector<double> micros;
    for (auto _ : state) {
        state.PauseTiming();
        PrefStore::Current().SetString("UserProgress",
                                       R"({"purchasedItems":["Blocks"],"currentGameId":"Blocks"})");
        PrefStore::Current().SetInt("Hint.Blocks", 1);
        PrefStore::Current().SetString("Blocks", saved);
        testing::ResetUserProgress();
        ThemeController::ResetForTests();
        driver.GetEngine().LoadScene();
        driver.Tick();
        player.WaitUntilReady();
        const Point2 from = player.PressPoint(1);
        const Point2 to = player.DropPoint(1, {9, 0});
        driver.PointerDown(from);
        for (int i = 1; i <= 18; ++i) driver.PointerMove(Lerp(from, to, i / 18.0f));
        driver.GetEngine().GetInput().QueuePointerUp(to);
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        driver.Tick();
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());

        state.PauseTiming();
        if (player.FilledSlots().size() != 3 || player.Game().BrickAt({0, 0}))
            state.SkipWithError("the drop did not clear and deal");
        state.ResumeTiming();
    }
    ReportLatencies(state, micros);
}
// 0: the save goes to memory; 1: to the SQLite store.
BENCHMARK(BM_BlocksPlacementWithClearDealAndSave)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quorvel
