// Arbitrary stored text for one kind of saved record, fed through its loader and then to the
// modes that start on it, as the next start of the game would. Built once per record kind
// (QUORVEL_FUZZ_KIND names it); a crash, a hang, a sanitizer report or an exception that
// escapes is a finding. Every finding becomes a fixed fault with a regression case.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/MainScene.h"
#include "app/ModeTable.h"
#include "backends/headless/HeadlessDriver.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "progress/GameState.h"
#include "progress/GameState1010.h"
#include "progress/GameState2048Bricks.h"
#include "progress/GameStateMerged.h"
#include "progress/GameStateRings.h"
#include "progress/ProgressTesting.h"
#include "progress/UserProgress.h"
#include "themes/ThemeController.h"

using namespace quorvel;

namespace {

#define QUORVEL_STRINGIFY(x) #x
#define QUORVEL_KIND_NAME(x) QUORVEL_STRINGIFY(x)
const std::string Kind = QUORVEL_KIND_NAME(QUORVEL_FUZZ_KIND);

// The modes whose saved state is of this kind: the text goes under each one's key in turn.
std::vector<std::string> ModesOfKind() {
    if (Kind == "GameState") return {"Path", "PathHex", "Tap"};
    if (Kind == "GameStateMerged") return {"Merged"};
    if (Kind == "GameState2048Bricks") return {"Falling"};
    if (Kind == "GameState1010") return {"Blocks"};
    if (Kind == "GameStateRings") return {"Rings"};
    return {};
}

void Load(const std::string& text) {
    if (Kind == "UserProgress") return;  // its loader runs when the scene starts
    std::unique_ptr<GameState> record;
    if (Kind == "GameStateMerged")
        record = std::make_unique<GameStateMerged>();
    else if (Kind == "GameState2048Bricks")
        record = std::make_unique<GameState2048Bricks>();
    else if (Kind == "GameState1010")
        record = std::make_unique<GameState1010>();
    else if (Kind == "GameStateRings")
        record = std::make_unique<GameStateRings>();
    else
        record = std::make_unique<GameState>();
    record->ReadJson(text);
    record->ToJson();
}

// The game's next start on a store that holds `text` under `key`: the main scene, started on
// `mode`, runs a few frames.
void StartOn(const std::string& key, const std::string& text, const std::string& mode) {
    PrefStore::Install(std::make_unique<MemoryPrefStore>());
    PrefStore::Current().SetString(key, text);
    testing::ResetUserProgress();
    ThemeController::ResetForTests();
    if (!mode.empty()) UserProgress::Current().SetCurrentGameId(mode);
    {
        HeadlessDriver driver;
        driver.GetEngine().SetSceneBuilder(BuildMainScene);
        driver.GetEngine().LoadScene();
        driver.RunFrames(3);
    }
    ThemeController::ResetForTests();
    testing::ResetUserProgress();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Resources::SetAssetsDirectory(QUORVEL_SOURCE_DIR "/assets");
    RegisterGameTemplates();
    Random::Seed(1);
    // Damaged saves are logged by design; a million of those lines help nobody.
    Log::SetSink([](LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Load(text);
    if (Kind == "UserProgress") {
        StartOn("UserProgress", text, "");
        return 0;
    }
    for (const std::string& mode : ModesOfKind())
        if (FindMode(mode)) StartOn(mode, text, mode);
    return 0;
}
