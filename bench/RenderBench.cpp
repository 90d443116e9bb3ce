// Frames of the real main scene while a dice merge chain plays, drawn by the desktop loop's
// own step through SDL's software renderer on the dummy video driver: the main thread's
// time per frame at a phone's size, a desktop's and a high-density screen's.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <string>

#include "app/MainScene.h"
#include "app/players/DicePlayer.h"
#include "modes/dice/GameController_Merged.h"
#include "platform/AdvertisingService.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/sdl/SdlApp.h"
#include "progress/GameStateMerged.h"
#include "progress/ProgressTesting.h"
#include "services/HouseAdvertisingService.h"
#include "themes/ThemeController.h"

namespace quorvel {
namespace {

constexpr int BoardSide = 5;
constexpr GridCoord DropCell{2, 2};

// A 1 dropped in the middle takes the two 1s beside it, the 2 it becomes takes the two 2s, and
// so on up to a 5; the rest of the board is full of dice that stay.
std::vector<int> ChainBoard() {
    std::map<std::pair<int, int>, int> board{
        {{0, 2}, 1}, {{1, 2}, 1}, {{3, 2}, 2}, {{4, 2}, 2},
        {{2, 1}, 3}, {{2, 0}, 3}, {{2, 3}, 4}, {{2, 4}, 4},
    };
    for (int cornerX : {0, 3})
        for (int cornerY : {0, 3}) {
            board[{cornerX, cornerY}] = 6;
            board[{cornerX + 1, cornerY}] = 5;
            board[{cornerX, cornerY + 1}] = 5;
            board[{cornerX + 1, cornerY + 1}] = 6;
        }
    std::vector<int> flat(BoardSide * BoardSide, 0);
    for (auto& [cell, number] : board)
        flat[static_cast<size_t>(cell.first * BoardSide + cell.second)] = number;
    return flat;
}

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Steps until the loop would sleep until an event, or `seconds` of real time have passed.
void StepUntilStill(SdlApp& app, double seconds) {
    Uint64 start = SDL_GetTicks64();
    while (!app.Step().untilEvent && SDL_GetTicks64() - start < seconds * 1000.0) {
    }
}

struct ChainRun {
    double mainThreadSeconds = 0.0;
    long frames = 0;
    bool ok = false;
};

ChainRun ReplayChain(int width, int height) {
    ChainRun run;
    testing::ScopedProgressStore store;
    ThemeController::ResetForTests();
    Random::Seed(7);
    GameStateMerged state;
    state.SetField(ChainBoard());
    state.SetNextBricks({1});
    PrefStore::Current().SetString("Merged", state.ToJson());

    HeadlessDriver driver({static_cast<float>(width), static_cast<float>(height)});
    Engine& engine = driver.GetEngine();
    engine.SetSceneBuilder(BuildMainScene);
    SdlOptions options;
    options.width = width;
    options.height = height;
    options.assetsFolder = std::string(QUORVEL_SOURCE_DIR) + "/assets";
    SdlApp app(engine, options);
    if (app.Open() != 0) return run;
    // Past the first picture and the banner's loading.
    StepUntilStill(app, 5.0);

    DicePlayer player(driver);
    Point2 from = player.TrayPoint(), to = player.DropPoint(DropCell);
    long firstFrame = engine.frameCount;
    double start = ThreadSeconds();
    Input& input = engine.GetInput();
    input.QueuePointerDown(from);
    app.Step();
    constexpr int Moves = 18;
    for (int i = 1; i <= Moves; ++i) {
        input.QueuePointerMove(Lerp(from, to, static_cast<float>(i) / Moves));
        app.Step();
    }
    input.QueuePointerUp(to);
    app.Step();
    StepUntilStill(app, 20.0);
    run.mainThreadSeconds = ThreadSeconds() - start;
    run.frames = engine.frameCount - firstFrame;
    run.ok = player.Game().FieldNumbers()[DropCell.x * BoardSide + DropCell.y] == 5;
    return run;
}

void Prepare() {
    static bool prepared = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        Log::SetSink([](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error)
                std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        });
        Resources::SetAssetsDirectory(std::string(QUORVEL_SOURCE_DIR) + "/assets");
        AdvertisingService::Install(std::make_unique<HouseAdvertisingService>());
        RegisterGameTemplates();
        return true;
    }();
    (void)prepared;
}

// One iteration is one whole chain; its time is the main thread's CPU time per frame.
void BM_MainSceneDiceChain(benchmark::State& state) {
    Prepare();
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    long frames = 0;
    for (auto _ : state) {
        ChainRun run = ReplayChain(width, height);
        if (!run.ok || run.frames == 0) {
            state.SkipWithError("the chain did not play to its end");
            return;
        }
        frames += run.frames;
        state.SetIterationTime(run.mainThreadSeconds / static_cast<double>(run.frames));
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MainSceneDiceChain)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Args({2160, 3840})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace quorvel
