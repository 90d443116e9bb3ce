// Board framework: the grid searches on small and large boards, and one whole merge chain of
// the path mode on a 9 × 9 board played through the headless engine at 60 frames per second.

#include <benchmark/benchmark.h>

#include <memory>

#include "backends/headless/HeadlessDriver.h"
#include "board/BaseGameController.h"
#include "board/MergeResolver.h"
#include "board/SquareGeometry.h"
#include "board/WaveAlgorithm.h"
#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "progress/ProgressTesting.h"
#include "themes/ThemeController.h"

namespace quorvel {
namespace {

// Two kinds of timing share this code. The grid searches run on plain integer boards filled with
// one value, so no cell stops the search and the figures depend on board size alone. The merge
// benchmark builds a real board of brick objects under a headless driver, starts one merge and
// ticks the driver until the completion callback runs. Its scene is built and torn down inside
// each iteration with the clock paused, because a merge uses up the bricks it starts from.
Grid<int> Filled(int size, int value) {
    Grid<int> board(size, size);
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y) board[{x, y}] = value;
    return board;
}

// The worst case: every cell belongs to the group.
void BM_GetArea(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    Grid<int> board = Filled(size, 1);
    GridCoord count{size, size};
    // Holds the board size by value, so the search asks for neighbours with a coordinate only and
    // the geometry can drop those off the edge.
    auto adjacent = [count](GridCoord c) { return SquareGeometry::GetAdjacentCoords(c, count); };
    for (auto _ : state) {
        auto area = WaveAlgorithm::GetArea(board, {size / 2, size / 2}, adjacent,
                                           [](int v) { return v == 1; });
        // Keeps the compiler from discarding a search whose result nothing else reads.
        benchmark::DoNotOptimize(area.data());
    }
    // Counts cells, not searches, so the rates for both sizes compare directly: one search on the
    // 10 board counts as 100 items, on the 100 board as 10000.
    state.SetItemsProcessed(state.iterations() * size * size);
}
BENCHMARK(BM_GetArea)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// Corner to corner on an empty board: the wave covers the whole board.
void BM_GetPath(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    Grid<int> board = Filled(size, 0);
    GridCoord count{size, size};
    auto adjacent = [count](GridCoord c) { return SquareGeometry::GetAdjacentCoords(c, count); };
    for (auto _ : state) {
        // The predicate accepts 0, which is what the whole board holds, so no cell blocks the way
        // between the corners.
        auto path = WaveAlgorithm::GetPath(board, {0, 0}, {size - 1, size - 1}, adjacent,
                                           [](int v) { return v == 0; });
        benchmark::DoNotOptimize(path.data());
    }
    state.SetItemsProcessed(state.iterations() * size * size);
}
BENCHMARK(BM_GetPath)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

class ChainBoard : public BaseGameController, private MergeHost {
public:
    std::unique_ptr<MergeResolver> merger;
    bool isAnimating = false;

    void Build() {
        field = Grid<Ref<NumberedBrick>>(bricksCount.x, bricksCount.y);
        merger = std::make_unique<MergeResolver>(*this, static_cast<MergeHost&>(*this),
                                                 MergeRules::PathMerge(4));
    }
    void Spawn(GridCoord cell, int number) {
        SpawnBrick(cell, number, merger->GetColorIndex(number));
    }
    int NumberAt(GridCoord cell) const { return field[cell] ? field[cell]->Number() : 0; }

private:
    void SetAnimating(bool value) override { isAnimating = value; }
    void AddScore(int) override {}
    void PlayMergingSfx() override {}
};

ViewTemplate BenchBrick() {
    ViewTemplate t{"Brick", LayoutRect::Point({0.0f, 0.0f}, {}, {100.0f, 100.0f}), nullptr};
    t.build = [](ViewObject& root) {
        auto& background = root.AddComponent<Image>();
        auto& label = root.CreateChild("Label", LayoutRect::Stretch()).AddComponent<Text>();
        auto& animator = root.AddComponent<Animator>();
        AnimationClip pulse;
        // Both keys hold scale 1, so the clip lasts a quarter of a second without changing the
        // brick's size.
        pulse.tracks.push_back(
            {"", AnimatedProperty::Scale, {{0.0f, {1.0f, 1.0f}}, {0.25f, {1.0f, 1.0f}}}});
        animator.clips["Merge"] = pulse;
        auto& brick = root.AddComponent<NumberedBrick>();
        brick.sprite = background;
        brick.label = label;
        brick.moveDuration = 0.1f;
    };
    return t;
}

// Four merges in a row at the centre, each a line of three walking in: 1s from the left, then
// 4s from the right, 16s from above and 64s from below; the other cells hold a checkerboard of
// 3s and 5s that never merges. Timed: the Merge call and every frame until its completion.
void BM_MergeChain9x9(benchmark::State& state) {
    Log::SetSink([](LogLevel, std::string_view) {});
    testing::ScopedProgressStore store;
    ThemeController::ResetForTests();
    // Declared outside the loop because each board keeps a pointer to it.
    const ViewTemplate brickTemplate = BenchBrick();
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto driver = std::make_unique<HeadlessDriver>();
        ViewObject& root = Instantiate(
            {"Board", LayoutRect::Point({0.0f, 0.0f}, {450.0f, 450.0f}, {900.0f, 900.0f}),
             nullptr});
        root.CreateChild("Field", LayoutRect::Stretch());
        auto& board = root.AddComponent<ChainBoard>();
        board.bricksCount = {9, 9};
        board.fieldTransform = root.FindChild("Field");
        board.brickTemplate = &brickTemplate;
        board.Build();
        int numbers[9][9];
        // Side neighbours differ in the parity of x + y, so no two equal fillers touch.
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y) numbers[x][y] = (x + y) % 2 == 0 ? 3 : 5;
        // Each merge joins four equal bricks into their sum at the centre: four 1s give 4, four 4s
        // give 16, four 16s give 64 and four 64s give 256.
        numbers[4][4] = 1;
        for (int i = 1; i <= 3; ++i) {
            numbers[4 - i][4] = 1;
            numbers[4 + i][4] = 4;
            numbers[4][4 + i] = 16;
            numbers[4][4 - i] = 64;
        }
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y) board.Spawn({x, y}, numbers[x][y]);
        // Runs the new scene's first frame before the clock starts.
        driver->Tick();
        bool done = false;
        state.ResumeTiming();

        board.merger->Merge(GridCoord{4, 4}, true, [&done] { done = true; });
        while (!done) {
            driver->Tick();
            ++frames;
        }

        state.PauseTiming();
        if (board.NumberAt({4, 4}) != 256) state.SkipWithError("the chain did not reach 256");
        // Destroyed by hand while the clock is paused; left to the end of the scope, the teardown
        // would be timed. The board is read before this.
        driver.reset();
        state.ResumeTiming();
    }
    ThemeController::ResetForTests();
    Log::SetSink({});
    // The total is divided by the iteration count, giving frames per chain.
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MergeChain9x9)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace
}  // namespace quorvel
