// Arbitrary stored text for one kind of saved record, fed through its loader and then to the
// modes that start on it, as the next start of the game would. The kind is "UserProgress" or
// a mode's record kind (QUORVEL_FUZZ_KIND names it; QUORVEL_FUZZ_KINDS=list prints them all);
// a crash, a hang, a sanitizer report or an exception that escapes is a finding. Every
// finding becomes a fixed fault with a regression case.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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
#include "progress/ProgressTesting.h"
#include "progress/UserProgress.h"
#include "themes/ThemeController.h"

using namespace quorvel;

namespace {

constexpr const char* ProgressKind = "UserProgress";

std::string kind;
// The modes whose saved state is of the kind: the text goes under each one's key in turn.
std::vector<const ModeRegistration*> modesOfKind;

std::vector<std::string> Kinds() {
    std::vector<std::string> kinds{ProgressKind};
    for (const ModeRegistration& mode : ModeTable())
        if (std::find(kinds.begin(), kinds.end(), mode.record) == kinds.end())
            kinds.push_back(mode.record);
    return kinds;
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
    const char* list = std::getenv("QUORVEL_FUZZ_KINDS");
    if (list && std::string(list) == "list") {
        for (const std::string& k : Kinds()) std::printf("%s\n", k.c_str());
        std::exit(0);
    }
    const char* chosen = std::getenv("QUORVEL_FUZZ_KIND");
    kind = chosen ? chosen : "";
    const std::vector<std::string> kinds = Kinds();
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
        std::fprintf(stderr, "QUORVEL_FUZZ_KIND must name a saved record kind (\"%s\" is none)\n",
                     kind.c_str());
        std::exit(2);
    }
    for (const ModeRegistration& mode : ModeTable())
        if (mode.record == kind) modesOfKind.push_back(&mode);
    RegisterGameTemplates();
    Random::Seed(1);
    // Damaged saves are logged by design; a million of those lines help nobody.
    Log::SetSink([](LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (kind == ProgressKind) {
        // Its loader runs when the scene starts.
        StartOn(ProgressKind, text, "");
        return 0;
    }
    std::unique_ptr<GameState> record = modesOfKind.front()->newState();
    record->ReadJson(text);
    record->ToJson();
    for (const ModeRegistration* mode : modesOfKind) StartOn(mode->id, text, mode->id);
    return 0;
}
