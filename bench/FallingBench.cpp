// The falling-brick mode in the real main scene, headless at 1080 × 1920, saving to the SQLite
// store on disk: the main-thread time of the frame in which the brick takes one step (with its
// save), against an ordinary frame of the descent, and of a whole drop (the tap, the fast fall,
// the landing, a merge that chains into a second, and the next brick with its save). Each frame
// or drop is timed on its own; the counters give the median, the 99th percentile and the worst.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "BenchStore.h"
#include "BenchTemplates.h"
#include "app/MainScene.h"
#include "app/ModeTable.h"
#include "backends/headless/HeadlessDriver.h"
#include "engine/PrefStore.h"
#include "engine/Random.h"
#include "modes/falling/GameController_2048Bricks.h"
#include "modes/falling/GameState2048Bricks.h"
#include "modes/falling/play/FallingPlayer.h"
#include "progress/UserProgress.h"

namespace quorvel {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* Id = "Falling";

void Report(benchmark::State& state, std::vector<double>& micros) {
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) { return micros[static_cast<size_t>(q * (micros.size() - 1))]; };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
}

// The main scene on the mode, unlocked, over a store in a folder of its own.
class FallingScene {
public:
    FallingScene() {
        Random::Seed(7);
        RegisterTemplatesOnce();
        PrefStore::Current().SetString(
            "UserProgress", R"({"purchasedItems":["Falling"],"currentGameId":"Falling"})");
        driver.emplace(Point2{1080, 1920});
        player.emplace(*driver);
        driver->GetEngine().SetSceneBuilder(BuildMainScene);
    }

    // Starts the scene again from this board (the current brick on it), as a reload does.
    void Start(const std::vector<std::pair<GridCoord, int>>& board, GridCoord current) {
        GameState2048Bricks state;
        std::vector<int> field(35, 0);
        for (auto& [cell, number] : board) field[GameState::FieldIndex(cell, 7)] = number;
        state.SetField(field);
        state.SetCurrentBrick(current);
        state.SetNextBrick(2);
        PrefStore::Current().SetString(Id, state.ToJson());
        UserProgress::Current().SetGameState(Id, nullptr);
        driver->GetEngine().LoadScene();
        driver->RunFrames(2);
    }
    GameController_2048Bricks& Game() { return player->Game(); }
    // Whether the next frame brings the ordinary step.
    bool StepsNextFrame() {
        GameController_2048Bricks& game = Game();
        return game.timeSinceMoveDown + static_cast<float>(HeadlessDriver::FrameSeconds) >=
               1.0f / game.speed;
    }
    double TimedTick() {
        const auto start = Clock::now();
        driver->Tick();
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }

    // First, so it outlives the scene that saves to it.
    BenchStore store;
    std::optional<HeadlessDriver> driver;
    std::optional<FallingPlayer> player;
};

const std::vector<std::pair<GridCoord, int>> Descent = {
    {{2, 6}, 4}, {{0, 0}, 2}, {{1, 0}, 8}, {{3, 0}, 16}, {{4, 0}, 32}};

// range(0): 1 times the frame that steps (and saves), 0 an ordinary frame of the descent.
void BM_FallingFrame(benchmark::State& state) {
    FallingScene scene;
    const bool step = state.range(0) == 1;
    scene.Start(Descent, {2, 6});
    std::vector<double> micros;
    for (auto _ : state) {
        state.PauseTiming();
        if (scene.Game().currentBrick.y <= 1) scene.Start(Descent, {2, 6});
        while (scene.StepsNextFrame() != step) scene.driver->Tick();
        state.ResumeTiming();
        micros.push_back(scene.TimedTick());
    }
    Report(state, micros);
}
BENCHMARK(BM_FallingFrame)->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMicrosecond);

// The 4 lands on the 4 below it; the 8 they make falls beside the other 8 and they make 16.
// Timed frame by frame from the tap until the next brick is under control; max_frame_us is the
// longest single frame of it.
void BM_FallingDrop(benchmark::State& state) {
    FallingScene scene;
    std::vector<double> micros;
    double longest = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.Start({{{2, 6}, 4}, {{2, 0}, 4}, {{1, 0}, 8}}, {2, 6});
        state.ResumeTiming();
        double total = 0.0;
        const Point2 tap = scene.player->ColumnPoint(2);
        const auto start = Clock::now();
        scene.driver->Tap(tap);
        total += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        GameController_2048Bricks& game = scene.Game();
        while (game.IsAnimating() || game.isFalling) {
            const double frame = scene.TimedTick();
            longest = std::max(longest, frame);
            total += frame;
        }
        micros.push_back(total);
    }
    Report(state, micros);
    state.counters["max_frame_us"] = longest;
}
BENCHMARK(BM_FallingDrop)->Iterations(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quorvel
