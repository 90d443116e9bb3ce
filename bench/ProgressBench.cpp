// Saves as a mode makes them from the frame: a block-placement state after a move, and a coin.
// Each call is timed on its own, because what matters is the worst call (a dropped frame), not
// the mean: the counters give the median, the 99th percentile and the slowest call in µs.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "BenchStore.h"
#include "Latencies.h"
#include "backends/desktop/SqlitePrefStore.h"
#include "engine/Log.h"
#include "modes/blocks/GameState1010.h"
#include "progress/ProgressTesting.h"
#include "progress/UserProgress.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

template <typename Call>
void TimeEachCall(benchmark::State& state, Call call, std::chrono::milliseconds pause) {
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        if (pause.count() > 0) {
            state.PauseTiming();
            std::this_thread::sleep_for(pause);
            state.ResumeTiming();
        }
        auto start = Clock::now();
        call();
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    ReportLatencies(state, micros);
}

std::shared_ptr<GameState1010> BlocksState() {
    auto state = std::make_shared<GameState1010>();
    state->SetField(std::vector<int>(100, 0));
    state->SetFigures({3, 11, 7});
    state->SetFigureRotations({0.0f, 90.0f, 270.0f});
    state->SetFigureIndexes({4, 12, 30});
    state->SetThemeId("Classic");
    UserProgress::Current().SetGameState("Blocks", state);
    return state;
}

// range(0): milliseconds between calls. 0: back to back (warm CPU; the journal is copied in
// while writes go on). 16: a save every frame. 150: a pause after every save, as a player
// makes them; the store's thread copies the journal in and starts it over in each pause.
void BM_SaveGameState1010(benchmark::State& state) {
    BenchStore store;
    auto blocks = BlocksState();
    UserProgress& progress = UserProgress::Current();
    int move = 0;
    TimeEachCall(
        state,
        [&] {
            std::vector<int> field = blocks->GetField();
            field[static_cast<size_t>(move % 100)] = move % 9;
            blocks->SetField(field);
            blocks->SetScore(++move);
            progress.SaveGameState("Blocks");
        },
        std::chrono::milliseconds(state.range(0)));
}
BENCHMARK(BM_SaveGameState1010)->Arg(0)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveGameState1010)->Arg(16)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveGameState1010)->Arg(150)->Iterations(40)->Unit(benchmark::kMicrosecond);

void BM_CoinsWrite(benchmark::State& state) {
    BenchStore store;
    UserProgress& progress = UserProgress::Current();
    TimeEachCall(
        state, [&] { progress.SetCoins(progress.Coins() + 1); },
        std::chrono::milliseconds(state.range(0)));
}
BENCHMARK(BM_CoinsWrite)->Arg(0)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CoinsWrite)->Arg(16)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CoinsWrite)->Arg(150)->Iterations(40)->Unit(benchmark::kMicrosecond);

// Opening the store at start-up, on the main thread: range(0) is 0 for a first run (no database
// yet) and 1 for a database that a previous run closed, with every mode's state in it. The
// counters give the open itself and the first save after it, made at once (as when --mode is
// given) or after 30 ms of other start-up work (the window, the assets, the first scene).
void BM_OpenStore(benchmark::State& state) {
    const bool existing = state.range(0) == 1;
    const auto startUpWork = std::chrono::milliseconds(state.range(1));
    Log::SetSink([](LogLevel, std::string_view) {});
    testing::TempFolder temporary;
    const fs::path& folder = temporary.Path();
    auto fill = [&] {
        SqlitePrefStore store(folder);
        for (int mode = 0; mode < 6; ++mode) {
            store.SetString("Mode" + std::to_string(mode), std::string(400, 'm'));
        }
        store.SetString("UserProgress", std::string(120, 'u'));
    };
    std::vector<double> opens;
    std::vector<double> firstSaves;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(folder);
        fs::create_directory(folder);
        if (existing) fill();
        state.ResumeTiming();
        auto start = Clock::now();
        std::optional<SqlitePrefStore> store(std::in_place, folder);
        auto opened = Clock::now();
        std::this_thread::sleep_for(startUpWork);
        auto saveStart = Clock::now();
        store->SetString("UserProgress", std::string(120, 'v'));
        auto saved = Clock::now();
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
        opens.push_back(std::chrono::duration<double, std::micro>(opened - start).count());
        firstSaves.push_back(std::chrono::duration<double, std::micro>(saved - saveStart).count());
    }
    Log::SetSink({});
    auto median = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["open_median_us"] = median(opens);
    state.counters["open_max_us"] = opens.back();
    state.counters["first_save_median_us"] = median(firstSaves);
    state.counters["first_save_max_us"] = firstSaves.back();
}
BENCHMARK(BM_OpenStore)
    ->Args({0, 0})
    ->Args({0, 30})
    ->Args({1, 0})
    ->Args({1, 30})
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);

// The JSON part of a save alone, without the store: after a pause it shows what a cold CPU
// alone adds to a call.
void BM_GameState1010ToJson(benchmark::State& state) {
    testing::ScopedProgressStore memory;
    auto blocks = BlocksState();
    TimeEachCall(
        state, [&] { benchmark::DoNotOptimize(blocks->ToJson()); },
        std::chrono::milliseconds(state.range(0)));
}
BENCHMARK(BM_GameState1010ToJson)->Arg(0)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameState1010ToJson)->Arg(50)->Iterations(40)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quorvel
