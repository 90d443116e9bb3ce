// Taking the last move back in the real main scene (headless, so without drawing), with the
// desktop store on disk: the main-thread time from the press of the take-back control to the
// mode made again from the state written back, that is the frame of the press (the charge, the
// writes, the old board torn down and the new one made) and the next one (the mode's start,
// which reads and lays out its board). One mode per argument; before each press its player
// makes one move, untimed.

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <string>

#include "BenchStore.h"
#include "BenchTemplates.h"
#include "app/MainScene.h"
#include "app/ModeTable.h"
#include "app/TakeBackControls.h"
#include "backends/headless/HeadlessDriver.h"
#include "backends/sdl/AssetsFolder.h"
#include "board/TakeBack.h"
#include "engine/PrefStore.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "players/PlayerTable.h"
#include "progress/UserProgress.h"
#include "shell/TakeBackButton.h"

namespace quorvel {
namespace {

using Clock = std::chrono::steady_clock;

const char* const Modes[] = {"Merged", "Path", "Tap", "Falling", "Blocks", "Rings"};

void BM_TakeBack(benchmark::State& state) {
    Resources::SetAssetsDirectory(FindAssetsFolder("").folder);
    RegisterTemplatesOnce();
    BenchStore store;
    const std::string id = Modes[state.range(0)];
    state.SetLabel(id);
    UserProgress& progress = UserProgress::Current();
    progress.SetCurrentGameId(id);
    progress.OnItemPurchased(id);
    HeadlessDriver driver;
    driver.GetEngine().SetSceneBuilder(BuildMainScene);
    driver.GetEngine().LoadScene();
    driver.RunFrames(3);
    std::unique_ptr<ModePlayer> player = MakePlayer(*FindMode(id), driver);
    std::mt19937_64 random(1);
    auto control = [] { return Scene::Find(main_scene::TakeBack); };
    for (auto _ : state) {
        UserProgress::Current().SetCoins(1000);
        // A move that can be taken back; a finished game starts anew.
        for (int tries = 0; tries < 50; ++tries) {
            if (player->IsGameOver()) {
                driver.GetEngine().ReloadScene();
                driver.RunFrames(3);
            }
            player->PlayMove(random);
            player->WaitUntilReady();
            driver.RunFrames(1);
            if (control()->GetComponent<TakeBackButton>()->Current() ==
                TakeBackButton::Offer::Coins)
                break;
        }
        const std::string before = PrefStore::Current().GetString(id);
        const auto corners = control()->GetWorldCorners();
        driver.GetEngine().GetInput().QueuePointerDown((corners[0] + corners[2]) * 0.5f);
        driver.GetEngine().GetInput().QueuePointerUp((corners[0] + corners[2]) * 0.5f);
        const auto start = Clock::now();
        driver.Tick();
        driver.Tick();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (PrefStore::Current().GetString(id) == before)
            state.SkipWithError("nothing was taken back");
    }
}
BENCHMARK(BM_TakeBack)
    ->DenseRange(0, 5)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(100);

}  // namespace
}  // namespace quorvel
