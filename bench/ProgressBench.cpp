// Saves as a mode makes them from the frame: a block-placement state after a move, and a coin.
// Each call is timed on its own, because what matters is the worst call (a dropped frame), not
// the mean: the counters give the median, the 99th percentile and the slowest call in µs.

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "progress/GameState1010.h"
#include "progress/ProgressTesting.h"
#include "progress/UserProgress.h"

namespace quorvel {
namespace {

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
