// The plain SDL program's frames (bare/BareScene.h) at the sizes of the game's render
// benchmark, on the dummy driver: what the game's frames are measured against.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>

#include "bare/BareScene.h"

namespace quorvel {
namespace {

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_BareSdlScene(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    BareScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!scene.Ok()) {
        state.SkipWithError("SDL did not start");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        double start = ThreadSeconds();
        scene.Frame(frame++);
        state.SetIterationTime(ThreadSeconds() - start);
    }
}
BENCHMARK(BM_BareSdlScene)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Args({2160, 3840})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(240)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace quorvel
