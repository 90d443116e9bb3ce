// Keyboard play in the real main scene (headless, so without drawing), with the desktop store
// on disk. KeyStep: the main-thread time of the frame in which an arrow key moves the focus
// cursor over the dice board; the counters give a frame of the same scene at rest with the
// cursor shown (the router's check of where the focus is, every frame the loop runs) and with it
// hidden. PathMove: a path move made with keys (Enter on the brick, the cursor walked to the
// target, Enter there), timed from that last Enter until the board has settled, as
// BM_PathMove/Merge times the same move made by taps.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "BenchStore.h"
#include "BenchTemplates.h"
#include "app/MainScene.h"
#include "app/ModeTable.h"
#include "backends/headless/HeadlessDriver.h"
#include "board/BoardKeys.h"
#include "engine/PrefStore.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "modes/path/GameController.h"
#include "progress/GameState.h"
#include "progress/UserProgress.h"
#include "themes/ThemeController.h"

namespace quorvel {
namespace {

using Clock = std::chrono::steady_clock;

void RegisterOnce() {
    RegisterTemplatesOnce();
}

template <typename Step>
double Timed(Step&& step) {
    const auto start = Clock::now();
    step();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void Press(HeadlessDriver& driver, Key key) {
    driver.GetEngine().GetInput().QueueKeyDown(key);
    driver.GetEngine().GetInput().QueueKeyUp(key);
    driver.Tick();
}

BoardKeys& Keys() {
    return *Scene::Layer(SceneLayer::Game).GetComponentInChildren<BoardKeys>();
}

void BM_KeyStep(benchmark::State& state) {
    RegisterOnce();
    BenchStore store;
    HeadlessDriver driver;
    driver.GetEngine().SetSceneBuilder(BuildMainScene);
    driver.GetEngine().LoadScene();
    driver.RunSeconds(1.0);
    auto idleFrames = [&driver] {
        double total = 0.0;
        for (int i = 0; i < 100; ++i) total += Timed([&] { driver.Tick(); });
        return total / 100.0;
    };
    const double hidden = idleFrames();
    Press(driver, Key::Right);  // shows the cursor
    bool right = true;
    for (auto _ : state) {
        const Key key = right ? Key::Right : Key::Left;
        state.SetIterationTime(Timed([&] { Press(driver, key); }));
        right = !right;
    }
    if (Keys().cursor.y != 2) state.SkipWithError("the cursor left its row");
    state.counters["idle_frame_cursor_shown_us"] = idleFrames() * 1e6;
    state.counters["idle_frame_cursor_hidden_us"] = hidden * 1e6;
}
BENCHMARK(BM_KeyStep)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The board of BM_PathMove/Merge: three 4s on row 3, a fourth at (0, 6) that walks to their end.
std::string MergeBoard() {
    GameState state;
    std::vector<int> field(49, 0);
    auto at = [&field](int x, int y) -> int& { return field[GameState::FieldIndex({x, y}, 7)]; };
    at(1, 3) = at(2, 3) = at(3, 3) = at(0, 6) = 4;
    static const int filler[] = {128, 256, 512, 1024, 2048, 4096, 8192};
    for (int x = 4; x < 7; ++x)
        for (int y = 0; y < 7; ++y) at(x, y) = filler[(x + 3 * y) % 7];
    state.SetField(field);
    state.SetScore(1000);
    return state.ToJson();
}

void BM_KeyPathMove(benchmark::State& state) {
    RegisterOnce();
    BenchStore store;
    UserProgress::Current().SetCurrentGameId("Path");
    HeadlessDriver driver;
    driver.GetEngine().SetSceneBuilder(BuildMainScene);
    const std::string board = MergeBoard();
    long frames = 0;
    for (auto _ : state) {
        PrefStore::Current().SetString("Path", board);
        testing::ResetUserProgress();
        ThemeController::ResetForTests();
        driver.GetEngine().LoadScene();
        driver.RunFrames(3);
        auto& game = *Scene::Layer(SceneLayer::Game).GetComponentInChildren<GameController>();
        Press(driver, Key::Up);  // shows the cursor on (3, 3)
        for (int i = 0; i < 3; ++i) Press(driver, Key::Left);
        for (int i = 0; i < 3; ++i) Press(driver, Key::Up);
        Press(driver, Key::Enter);  // selects the 4 at (0, 6)
        for (int i = 0; i < 3; ++i) Press(driver, Key::Down);
        double total = Timed([&] { Press(driver, Key::Enter); });
        ++frames;
        while (!game.IsBoardSettled()) {
            total += Timed([&] { driver.Tick(); });
            ++frames;
        }
        state.SetIterationTime(total);
        if (game.FieldNumbers()[GameState::FieldIndex({0, 3}, 7)] != 16)
            state.SkipWithError("the move did not end as planned");
    }
    state.counters["frames"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_KeyPathMove)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
}  // namespace quorvel
