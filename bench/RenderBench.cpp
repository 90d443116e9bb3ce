// Frames of the real main scene while a dice merge chain plays, drawn by the desktop loop's
// own step through SDL's software renderer on the dummy video driver, 60 a second: the main
// thread's time per frame at a phone's size, a desktop's and a high-density screen's.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <thread>

#include "BenchTemplates.h"
#include "app/MainScene.h"
#include "app/ModeTable.h"
#include "backends/headless/HeadlessDriver.h"
#include "backends/sdl/SdlApp.h"
#include "engine/AdvertisingService.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "modes/dice/GameController_Merged.h"
#include "modes/dice/GameStateMerged.h"
#include "modes/dice/play/DicePlayer.h"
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

// Steps the app once every 60th of a second, as a window paced by its display does, and keeps
// the main thread's time spent in the steps and the frames that showed a new picture.
class PacedLoop {
public:
    PacedLoop(SdlApp& app, Engine& engine) : app_(app), engine_(engine) {}

    // One step, then a sleep until the next frame is due. Returns whether the loop would now
    // sleep until an event: nothing moves any more.
    bool Frame() {
        double before = ThreadSeconds();
        bool still = app_.Step().untilEvent;
        seconds_ += ThreadSeconds() - before;
        engine_.BuildDrawList(list_);
        if (list_ != shown_) {
            ++presented_;
            std::swap(list_, shown_);
        }
        next_ += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next_);
        return still;
    }
    // Frames until nothing moves, or `seconds` have passed.
    void UntilStill(double seconds) {
        for (int frames = static_cast<int>(seconds * 60.0); frames > 0 && !Frame(); --frames) {
        }
    }
    void StartCounting() {
        seconds_ = 0.0;
        presented_ = 0;
    }
    double Seconds() const { return seconds_; }
    long Presented() const { return presented_; }

private:
    SdlApp& app_;
    Engine& engine_;
    std::chrono::steady_clock::time_point next_ = std::chrono::steady_clock::now();
    DrawList list_, shown_;
    double seconds_ = 0.0;
    long presented_ = 0;
};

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
    PacedLoop loop(app, engine);
    // Past the first picture and the banner's loading.
    loop.UntilStill(5.0);

    DicePlayer player(driver);
    Point2 from = player.TrayPoint(), to = player.DropPoint(DropCell);
    loop.StartCounting();
    Input& input = engine.GetInput();
    input.QueuePointerDown(from);
    loop.Frame();
    const int moves = static_cast<int>(DicePlayer::DragSeconds * 60.0);
    for (int i = 1; i <= moves; ++i) {
        input.QueuePointerMove(Lerp(from, to, static_cast<float>(i) / static_cast<float>(moves)));
        loop.Frame();
    }
    input.QueuePointerUp(to);
    loop.Frame();
    loop.UntilStill(20.0);
    run.mainThreadSeconds = loop.Seconds();
    run.frames = loop.Presented();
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
        RegisterTemplatesOnce();
        return true;
    }();
    (void)prepared;
}

// One iteration is one whole chain, from the press on the tray to the still board; its time is
// the main thread's CPU time in that while over the frames that showed a new picture.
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
