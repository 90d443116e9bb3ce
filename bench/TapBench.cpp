// The tap-merge mode played in the real main scene, headless, on the game's real store. A move
// is a tap on a brick with an equal neighbour and every frame until the board takes input
// again: the walk, the merge, the fall, the refill and its save. Every frame is timed on the
// main thread, and the counters give, over the moves: the whole move (all its frames, most of
// which only advance animations), the tap's frame (the group, the walk's paths and its first
// steps) and the frame that makes the new bricks and saves the board.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "BenchStore.h"
#include "BenchTemplates.h"
#include "Latencies.h"
#include "app/MainScene.h"
#include "app/ModeTable.h"
#include "backends/headless/HeadlessDriver.h"
#include "engine/PrefStore.h"
#include "engine/Resources.h"
#include "modes/tap/GameController_Get11.h"
#include "modes/tap/play/TapPlayer.h"
#include "themes/ThemeController.h"

namespace quorvel {
namespace {

using Clock = std::chrono::steady_clock;

double TimedTick(HeadlessDriver& driver) {
    const auto start = Clock::now();
    driver.Tick();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

bool BoardFull(GameController_Get11& game) {
    const std::vector<int> numbers = game.FieldNumbers();
    return std::find(numbers.begin(), numbers.end(), 0) == numbers.end();
}

void BM_TapMove(benchmark::State& state) {
    BenchStore store;
    UseGameAssets();
    Resources::ClearTemplates();
    RegisterGameTemplates();
    ThemeController::ResetForTests();
    PrefStore::Current().SetString(
        "UserProgress",
        R"({"coins":0,"purchasedItems":["Tap"],"purchaseInProgress":[],"currentGameId":"Tap"})");
    PrefStore::Current().SetInt("Hint.Tap", 1);

    std::vector<double> moves, taps, refills;
    {
        HeadlessDriver driver;
        driver.GetEngine().SetSceneBuilder(BuildMainScene);
        driver.GetEngine().LoadScene();
        driver.RunFrames(3);
        TapPlayer player(driver);
        std::mt19937_64 random(1);
        for (auto _ : state) {
            if (player.IsGameOver()) {
                driver.GetEngine().ReloadScene();
                driver.RunFrames(3);
            }
            const std::vector<GridCoord> cells = player.MergingCells();
            const GridCoord cell =
                cells[std::uniform_int_distribution<size_t>(0, cells.size() - 1)(random)];
            const Point2 at = player.CellCenter(cell);

            auto start = Clock::now();
            driver.Tap(at);
            const double tap =
                std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            double move = tap;
            double refill = 0.0;
            GameController_Get11& game = player.Game();
            while (!player.IsGameOver() && !game.IsBoardSettled()) {
                const bool full = BoardFull(game);
                const double frame = TimedTick(driver);
                move += frame;
                if (!full && BoardFull(game)) refill = frame;
            }
            state.SetIterationTime(move / 1e6);
            moves.push_back(move);
            taps.push_back(tap);
            refills.push_back(refill);
        }
    }
    ReportLatencies(state, moves, "move_");
    ReportLatencies(state, taps, "tap_");
    ReportLatencies(state, refills, "refill_save_");
    Resources::ClearTemplates();
    ThemeController::ResetForTests();
}
BENCHMARK(BM_TapMove)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(400);

}  // namespace
}  // namespace quorvel
