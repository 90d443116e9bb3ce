// One move of the path mode in the real main scene (headless, so without drawing) with the
// desktop store on disk: the main-thread time of every frame from the tap on the target cell
// until the board has settled — the search, the walk, the merge or the three drops with their
// merge checks, and the saves. Manual time is that sum per move; the counters give the frames a
// move spans, its slowest frame (where a save lands; the median move's, and the worst of all
// moves), and the move's time beyond what as many frames of the same scene cost when nothing
// moves.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BenchStore.h"
#include "BenchTemplates.h"
#include "app/MainScene.h"
#include "app/ModeTable.h"
#include "backends/headless/HeadlessDriver.h"
#include "board/NumberedBrick.h"
#include "engine/PrefStore.h"
#include "engine/Resources.h"
#include "modes/path/GameController.h"
#include "modes/path/play/PathPlayer.h"
#include "progress/GameState.h"
#include "progress/UserProgress.h"
#include "themes/ThemeController.h"

namespace quorvel {
namespace {

using Clock = std::chrono::steady_clock;

void RegisterOnce() {
    RegisterTemplatesOnce();
}

// A 7 × 7 board: three 4s on row 3 and a fourth at (0, 6) that walks down to their end and
// merges (merge), or a 64 at (0, 6) that walks there and the preview drops (drops). Bricks of
// 128 and more fill the right half, so the drops find few cells and every check walks a board
// that is half full.
std::string Board(bool merge) {
    GameState state;
    std::vector<int> field(49, 0);
    auto at = [&field](int x, int y) -> int& { return field[GameState::FieldIndex({x, y}, 7)]; };
    at(1, 3) = at(2, 3) = at(3, 3) = 4;
    at(0, 6) = merge ? 4 : 64;
    static const int filler[] = {128, 256, 512, 1024, 2048, 4096, 8192};
    for (int x = 4; x < 7; ++x)
        for (int y = 0; y < 7; ++y) at(x, y) = filler[(x + 3 * y) % 7];
    state.SetField(field);
    state.SetScore(1000);
    return state.ToJson();
}

void BM_PathMove(benchmark::State& state, bool merge) {
    RegisterOnce();
    BenchStore store;
    UserProgress::Current().SetCurrentGameId("Path");
    HeadlessDriver driver;
    driver.GetEngine().SetSceneBuilder(BuildMainScene);
    PathPlayer player(driver);
    const std::string board = Board(merge);
    long frames = 0;
    std::vector<double> slowest;
    double idle = 0.0;
    long idleFrames = 0;
    double moving = 0.0;
    for (auto _ : state) {
        PrefStore::Current().SetString("Path", board);
        testing::ResetUserProgress();
        ThemeController::ResetForTests();
        driver.GetEngine().LoadScene();
        driver.RunFrames(3);
        GameController& game = player.Game();
        player.Tap({0, 6});

        double total = 0.0;
        double slowestFrame = 0.0;
        auto timed = [](auto&& step) {
            const auto start = Clock::now();
            step();
            return std::chrono::duration<double>(Clock::now() - start).count();
        };
        auto frame = [&](auto&& step) {
            const double seconds = timed(step);
            total += seconds;
            slowestFrame = std::max(slowestFrame, seconds);
            ++frames;
        };
        frame([&] { player.Tap({0, 3}); });
        while (!game.IsBoardSettled()) frame([&] { driver.Tick(); });
        state.SetIterationTime(total);
        moving += total;
        slowest.push_back(slowestFrame);
        if (merge ? player.LiveBoard()[GameState::FieldIndex({0, 3}, 7)] != 16
                  : game.nextBricks.size() != 3)
            state.SkipWithError("the move did not end as planned");
        // The same scene at rest, once its last animations have ended.
        driver.RunSeconds(1.0);
        for (int i = 0; i < 10; ++i, ++idleFrames) idle += timed([&] { driver.Tick(); });
    }
    const double moves = static_cast<double>(state.iterations());
    const double idleFrame = idle / static_cast<double>(idleFrames);
    state.counters["frames"] = static_cast<double>(frames) / moves;
    std::sort(slowest.begin(), slowest.end());
    state.counters["slowest_frame_median_us"] = slowest[slowest.size() / 2] * 1e6;
    state.counters["slowest_frame_max_us"] = slowest.back() * 1e6;
    state.counters["idle_frame_us"] = idleFrame * 1e6;
    state.counters["beyond_idle_us"] =
        (moving - idleFrame * static_cast<double>(frames)) * 1e6 / moves;
}
BENCHMARK_CAPTURE(BM_PathMove, Merge, true)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);
BENCHMARK_CAPTURE(BM_PathMove, Drops, false)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);

}  // namespace
}  // namespace quorvel
