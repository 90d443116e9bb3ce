// The plain SDL program's frames (bare/BareScene.h) at the sizes of the game's frame benchmark,
// in a window where there is a display, on the dummy driver otherwise: what the game's frames
// are measured against. Its counters give the pixel work of its frame, counted as the game's.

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
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) setenv("SDL_VIDEODRIVER", "dummy", 1);
    BareScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!scene.Ok()) {
        state.SkipWithError("SDL did not start");
        return;
    }
    scene.FirstFrame();
    int frame = 1;
    for (auto _ : state) {
        double start = ThreadSeconds();
        scene.Frame(frame++);
        state.SetIterationTime(ThreadSeconds() - start);
    }
    state.counters["written_Mpx"] = static_cast<double>(scene.LastWork().written) / 1e6;
    state.counters["blended_Mpx"] = static_cast<double>(scene.LastWork().blended) / 1e6;
    state.counters["calls"] = scene.LastWork().calls;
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
