// quorvel in the browser: the assets packed into the module's file system, the saves in the
// page's storage, sound through WebAudio, the house advertising and the browser's reminder,
// the main scene on the page's canvas and its screen-reader layer, started in steps of a task each;
// main() returns at once, and the page drives the game from then on. The page's saves panel exports
// and imports saves through the two functions below.

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>

#include "engine/JsonFields.h"

#include "app/KeyboardRouter.h"
#include "app/MainScene.h"
#include "app/ModeTable.h"
#include "app/SaveCommands.h"
#include "app/SaveTransfer.h"
#include "app/SettingsScreen.h"
#include "app/web/ScreenReaderLayer.h"
#include "backends/web/BrowserCalls.h"
#include "backends/web/WebApp.h"
#include "backends/web/WebAudioDevice.h"
#include "backends/web/WebNotificationService.h"
#include "backends/web/WebPrefStore.h"
#include "backends/web/WebTextSharer.h"
#include "backends/web/WebUrlOpener.h"
#include "engine/AdvertisingService.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/NotificationService.h"
#include "engine/PrefStore.h"
#include "engine/Resources.h"
#include "engine/SystemServices.h"
#include "modes/kit/EffectTemplates.h"
#include "progress/Daily.h"
#include "services/HouseAdvertisingService.h"

using namespace quorvel;

namespace {

// Where the module's file system holds the assets (the build packs them there).
constexpr const char* AssetsFolder = "/assets";
// Where the page's storage keeps the copy of the saves the last import replaced, beside the
// saves ("quorvel:" + key) and out of their way: {"name": file name, "saves": text}.
constexpr const char* KeptSavesKey = "quorvel-saves-before-import";

// The page shows the problem in place of the game.
EM_JS(void, ShowStartProblem, (const char* message), {
    if (Module['onStartProblem']) Module['onStartProblem'](UTF8ToString(message));
});

// The settings screen's export and import are the saves panel's, started from the game.
EM_JS(void, DownloadSaves, (), {
    if (Module['exportSaves']) Module['exportSaves']();
});
EM_JS(void, PickSavesFile, (), {
    if (Module['pickSavesFile']) Module['pickSavesFile']();
});

char* Copy(const std::string& text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

void Fail(const std::string& message) {
    Log::Error(message);
    ShowStartProblem(message.c_str());
}

// The page lives on after main returns, and so does the game.
Engine& TheEngine() {
    static Engine engine;
    return engine;
}

// ?daily=YYYY-MM-DD opens that day's board, as --daily does on the desktop; a date that is no
// date is said, and the free game starts.
void ChooseDailyOfPage() {
    char* given = qv_page_daily();
    if (!given) return;
    const std::string text = given;
    std::free(given);
    if (const std::optional<daily::Date> date = daily::ParseDate(text))
        daily::ChooseDate(*date);
    else
        Log::Error("?daily= wants a date YYYY-MM-DD, not \"" + text + "\"; the free game starts");
}

void RunStartStep(void* step);

// The step the first frame starts the rest of the start from: what that frame can do without.
size_t& AfterFirstFrame() {
    static size_t index = 0;
    return index;
}

std::string InstallServices() {
    PrefStore::Install(std::make_unique<WebPrefStore>());
    AudioDevice::Install(
        screen_reader::Listening(WebAudioDevice::Open(std::string(AssetsFolder) + "/sounds")));
    save_transfer::SetCarrier({[] {
                                   DownloadSaves();
                                   return std::string("Saves exported as quorvel-saves.json");
                               },
                               [] {
                                   PickSavesFile();
                                   return std::string("Pick the saves file to import");
                               },
                               "a file in the browser's downloads"});
    SystemServices::InstallUrlOpener(std::make_unique<WebUrlOpener>());
    SystemServices::InstallTextSharer(std::make_unique<WebTextSharer>());
    ChooseDailyOfPage();
    AdvertisingService::Install(std::make_unique<HouseAdvertisingService>());
    NotificationService::Install(std::make_unique<WebNotificationService>(PrefStore::Current()));
    TheEngine().SetSceneBuilder(BuildMainScene);
    // Out of sight, a game that plays pauses, as it would at the player's own tap. A phone may
    // end a page out of sight without a word, so the move in flight is played out and saved
    // first, as the desktop does at its end.
    auto pause = [] {
        FinishMoveInFlight();
        if (auto* keys = TheEngine().Canvas().GetComponentInChildren<KeyboardRouter>())
            keys->PauseIfPlaying();
    };
    std::string problem = WebApp::Start(TheEngine(), AssetsFolder, pause);
    // Until the first frame is painted the screen reader waits, and so does the rest of the
    // start: the first frame comes sooner.
    WebApp::OnFirstPaint(
        [] { WebApp::NextTask(RunStartStep, reinterpret_cast<void*>(AfterFirstFrame())); });
    return problem;
}

std::string ShowScene() {
    WebApp::ShowScene();
    return "";
}

// The start, one task a step, so that no one task holds the page long: the effects the modes
// share, the services, and the scene with the templates of the mode it shows. Once its first
// frame is painted: the screen reader's mirror of it, and one other mode's templates a step,
// each checked as it is read. A step that fails ends it with the problem on the page.
using StartStep = std::function<std::string()>;

const std::vector<StartStep>& StartSteps() {
    static const std::vector<StartStep> steps = [] {
        std::vector<StartStep> all;
        all.push_back([] {
            RegisterEffectTemplates();
            return std::string();
        });
        all.push_back(InstallServices);
        all.push_back(ShowScene);
        AfterFirstFrame() = all.size();
        all.push_back([] {
            WebApp::OnEachFrame([] { screen_reader::Frame(TheEngine()); });
            screen_reader::Frame(TheEngine());
            return std::string();
        });
        for (const ModeRegistration& mode : ModeTable()) {
            all.push_back([&mode] {
                RegisterModeTemplates(mode);
                return std::string();
            });
        }
        return all;
    }();
    return steps;
}

void RunStartStep(void* step) {
    const auto index = reinterpret_cast<std::uintptr_t>(step);
    std::string problem;
    try {
        problem = StartSteps()[index]();
    } catch (const std::exception& e) {
        // Faults of the game's own data (a template, a theme, the carousel) name what is wrong.
        problem = e.what();
    }
    if (!problem.empty()) {
        Fail(problem);
    } else if (index + 1 < StartSteps().size() && index + 1 != AfterFirstFrame()) {
        WebApp::NextTask(RunStartStep, reinterpret_cast<void*>(index + 1));
    }
}

}  // namespace

int main() {
    Resources::SetAssetsDirectory(AssetsFolder);
    RunStartStep(nullptr);
    return 0;
}

extern "C" {

// The saves as `quorvel --dump-saves` prints them; the caller frees the text.
EMSCRIPTEN_KEEPALIVE char* qv_export_saves() {
    return Copy(DumpSaves(PrefStore::Current()));
}

// The largest saves file the page hands to qv_import_saves.
EMSCRIPTEN_KEEPALIVE int qv_saves_limit() {
    return static_cast<int>(MaxSavesBytes);
}

// Shows what became of an import started from the settings screen, on the screen.
EMSCRIPTEN_KEEPALIVE void qv_settings_status(const char* line) {
    auto* screen = TheEngine().Canvas().GetComponentInChildren<SettingsScreen>(true);
    if (!screen) return;
    screen->SetStatus(line);
    qv_page_request_frame();
}

// Replaces the saves with those of `text`, as the desktop's --import-saves does, the saves as
// they were kept in the page's storage (the saves panel offers them for download), and, when
// that worked, stops the game, whose next move would write over them: the page reloads.
// Returns the exit code the desktop's command would, and a message in `message`, which the
// caller frees.
EMSCRIPTEN_KEEPALIVE int qv_import_saves(const char* text, char** message) {
    std::string out;
    int code = ImportSaves(PrefStore::Current(), text, out, [](const std::string& saves) {
        const std::string name = SavesCopyStem() + ".json";
        const std::string kept = OrderedJson({{"name", name}, {"saves", saves}}).dump();
        if (qv_storage_write(KeptSavesKey, kept.c_str()) != 0)
            return KeptCopy{"", "the browser's storage for this page is full or closed"};
        return KeptCopy{"this browser, as " + name, ""};
    });
    if (code == 0) WebApp::Stop();
    *message = Copy(out);
    return code;
}
}
