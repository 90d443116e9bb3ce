// Frames of the real main scene as the desktop window shows them (WindowFrames.h) while each
// mode of the carousel is played by its player, at a phone's size, a desktop's and a
// high-density screen's: every mode's moves, and the dice mode's longest merge chain.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchStore.h"
#include "BenchTemplates.h"
#include "WindowFrames.h"
#include "app/GamePreset.h"
#include "app/MainScene.h"
#include "app/ModeTable.h"
#include "engine/AdvertisingService.h"
#include "engine/PrefStore.h"
#include "engine/Random.h"
#include "modes/dice/GameController_Merged.h"
#include "modes/dice/GameStateMerged.h"
#include "modes/dice/play/DicePlayer.h"
#include "players/PlayerTable.h"
#include "progress/UserProgress.h"
#include "services/HouseAdvertisingService.h"
#include "themes/ThemeController.h"

namespace quorvel {
namespace {

constexpr int Sizes[][2] = {{540, 960}, {1080, 1920}, {2160, 3840}};
// Moves measured per mode and size, after one that is not (its first textures).
constexpr int Moves = 12;

// A fresh game on the real store: the saves, themes, random source and advertising of a start.
class FreshGame {
public:
    FreshGame() {
        RegisterTemplatesOnce();
        ThemeController::ResetForTests();
        Random::Seed(7);
        AdvertisingService::Install(std::make_unique<HouseAdvertisingService>());
    }
    ~FreshGame() { AdvertisingService::Install(nullptr); }

private:
    BenchStore store_;
};

// The preset's mode, unlocked and current, played by its player: one move unmeasured, then
// `Moves` moves, a finished game restarted as the restart control does.
void BM_ModeFrames(benchmark::State& state, const std::string& preset, int width, int height) {
    for (auto _ : state) {
        FreshGame game;
        const ModeRegistration* mode = nullptr;
        for (const GamePreset& p : GamePreset::LoadAll())
            if (p.name == preset) mode = FindMode(p.gameTemplate);
        UserProgress& progress = UserProgress::Current();
        progress.SetCurrentGameId(preset);
        if (!progress.IsItemPurchased(preset)) progress.OnItemPurchased(preset);
        // The board as a returning player sees it, without the first-run hint over it.
        PrefStore::Current().SetInt("Hint." + preset, 1);

        HeadlessDriver driver({static_cast<float>(width), static_cast<float>(height)});
        driver.GetEngine().SetSceneBuilder(BuildMainScene);
        WindowFrames window(driver);
        if (!window.Ok() || !mode) {
            state.SkipWithError("no window, or no such mode");
            return;
        }
        std::unique_ptr<ModePlayer> player = MakePlayer(*mode, driver);
        // Past the first picture and the banner's loading.
        driver.RunSeconds(2.0);
        std::mt19937_64 random(1);
        for (int move = 0; move <= Moves; ++move) {
            if (move == 1) window.StartCounting();
            if (player->IsGameOver()) {
                driver.GetEngine().ReloadScene();
                driver.RunFrames(2);
            }
            if (std::string problem = player->PlayMove(random); !problem.empty()) {
                state.SkipWithError(problem.c_str());
                return;
            }
        }
        state.SetIterationTime(window.TotalSeconds());
        window.Report(state);
    }
}

const bool registered = [] {
    std::vector<std::string> presets;
    try {
        UseGameAssets();
        for (const GamePreset& preset : GamePreset::LoadAll()) presets.push_back(preset.name);
    } catch (const std::exception& e) {
        std::string error = e.what();
        benchmark::RegisterBenchmark("BM_ModeFrames", [error](benchmark::State& state) {
            for (auto _ : state) state.SkipWithError(error.c_str());
        });
        return false;
    }
    for (const std::string& preset : presets)
        for (auto [width, height] : Sizes)
            benchmark::RegisterBenchmark(("BM_ModeFrames/" + preset + "/" + std::to_string(width) +
                                          "x" + std::to_string(height))
                                             .c_str(),
                                         BM_ModeFrames, preset, width, height)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
    return true;
}();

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

// The whole chain, from the press on the tray to the still board; the iteration's time is the
// main thread's over the frames that showed a new picture, per frame.
void BM_DiceChainFrames(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    for (auto _ : state) {
        FreshGame game;
        GameStateMerged saved;
        saved.SetField(ChainBoard());
        saved.SetNextBricks({1});
        PrefStore::Current().SetString("Merged", saved.ToJson());
        PrefStore::Current().SetInt("Hint.Merged", 1);

        HeadlessDriver driver({static_cast<float>(width), static_cast<float>(height)});
        Engine& engine = driver.GetEngine();
        engine.SetSceneBuilder(BuildMainScene);
        WindowFrames window(driver);
        if (!window.Ok()) {
            state.SkipWithError("no window");
            return;
        }
        driver.RunSeconds(2.0);
        DicePlayer player(driver);
        window.StartCounting();
        player.DropOn(DropCell);
        for (int frames = 0; engine.IsBusy() && frames < 20 * 60; ++frames) driver.Tick();
        if (player.Game().FieldNumbers()[DropCell.x * BoardSide + DropCell.y] != 5) {
            state.SkipWithError("the chain did not play to its end");
            return;
        }
        state.SetIterationTime(window.TotalSeconds() /
                               static_cast<double>(std::max<size_t>(window.Frames().size(), 1)));
        window.Report(state);
    }
}
BENCHMARK(BM_DiceChainFrames)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Args({2160, 3840})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace quorvel
