// quorvel: parse the flags, open the saved games, set up sound, advertising, reminders,
// randomness and the engine, and run the main scene in the desktop loop.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/GamePreset.h"
#include "app/MainScene.h"
#include "app/ModeTable.h"
#include "app/SaveCommands.h"
#include "app/SaveTransfer.h"
#include "app/UiDump.h"
#include "app/desktop/CommandLine.h"
#include "app/desktop/ReminderCommand.h"
#include "app/desktop/SavesFiles.h"
#include "backends/desktop/DataDirectory.h"
#include "backends/desktop/DataFolderLock.h"
#include "backends/desktop/DbusNotificationDisplay.h"
#include "backends/desktop/DesktopNotificationService.h"
#include "backends/desktop/FontLocator.h"
#include "backends/desktop/SpawnUrlOpener.h"
#include "backends/desktop/SqlitePrefStore.h"
#include "backends/sdl/AssetsFolder.h"
#include "backends/sdl/SdlApp.h"
#include "backends/sdl/SdlAudioDevice.h"
#include "backends/sdl/SdlClipboard.h"
#include "engine/AdvertisingService.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/NotificationService.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SystemServices.h"
#include "progress/Daily.h"
#include "progress/UserProgress.h"
#include "services/HouseAdvertisingService.h"

using namespace quorvel;

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "quorvel: %s\n", message.c_str());
    return 2;
}

// A --mode that names no preset of the carousel is a mistake of the caller, not a new game.
bool IsPreset(const std::string& id) {
    for (const GamePreset& preset : GamePreset::LoadAll())
        if (preset.name == id) return true;
    return false;
}

int Run(int argc, char** argv) {
    auto started = std::chrono::steady_clock::now();
    CommandLineResult parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) return Fail(parsed.error);
    const CommandLine& options = parsed.options;
    if (options.help) {
        std::fputs(CommandLineHelp().c_str(), stdout);
        return 0;
    }

    AssetsFolderResult assets = FindAssetsFolder(options.assetsDir);
    if (!assets.error.empty()) return Fail(assets.error);
    Resources::SetAssetsDirectory(assets.folder);
    // The game's own data is checked before any save is opened: a template out of bounds stops
    // the start here, naming its file and field.
    RegisterGameTemplates();

    SdlOptions sdl;
    sdl.started = started;
    sdl.width = options.width;
    sdl.height = options.height;
    sdl.assetsFolder = assets.folder;
    sdl.dataFolder = PrepareDataDirectory(
        options.dataDir.empty() ? std::nullopt : std::optional<std::string>(options.dataDir));
    sdl.fontCacheFile = FontCacheFile();
    sdl.screenshot = options.screenshot;
    sdl.frames = options.frames;
    sdl.quitAfterSeconds = options.quitAfterSeconds;
    if (options.renderer) {
        sdl.renderer = *options.renderer;
    } else if (const char* named = std::getenv("QUORVEL_RENDERER"); named && *named) {
        std::optional<RendererChoice> choice = RendererChoiceNamed(named);
        if (!choice) return Fail("QUORVEL_RENDERER wants software, accelerated or auto");
        sdl.renderer = *choice;
    }
    if (!options.script.empty()) {
        std::error_code ec;
        if (std::filesystem::is_directory(options.script, ec))
            return Fail("script " + options.script + " is a folder, not a file");
        const std::optional<std::string> text = files::Read(options.script);
        if (!text) return Fail("cannot read script " + options.script);
        ScriptParseResult script = ParseScript(*text);
        if (!script.error.empty()) return Fail("script " + options.script + ": " + script.error);
        sdl.script = std::move(script.commands);
    }

    // Reading the saves needs no lock and changes no file, even while a game runs on them.
    if (options.dumpSaves) {
        if (!sdl.dataFolder.empty())
            PrefStore::Install(SqlitePrefStore::ReadStored(sdl.dataFolder));
        std::cout << DumpSaves(PrefStore::Current());
        return 0;
    }
    // Two copies on one data folder would overwrite each other's records. The kernel lets go of
    // the lock when its holder dies, so a killed game never blocks the next start.
    std::optional<DataFolderLock> lock;
    if (!sdl.dataFolder.empty()) {
        lock.emplace(sdl.dataFolder);
        if (lock->HeldElsewhere()) {
            // The player is playing: no reminder is wanted, and the game owns the schedule.
            if (options.deliverReminders) {
                std::printf("Quorvel is running on %s; no reminder is shown meanwhile.\n",
                            sdl.dataFolder.c_str());
                return 0;
            }
            std::fprintf(stderr, "Quorvel is already running on %s\n", sdl.dataFolder.c_str());
            return 1;
        }
        // Without a data folder (logged) the game still runs, keeping its saves for this run.
        PrefStore::Install(std::make_unique<SqlitePrefStore>(sdl.dataFolder));
        save_transfer::SetFiles(
            {sdl.dataFolder.string(), ReadSavesFile, [&sdl](const std::string& saves) {
                 return KeepSavesInFolder(sdl.dataFolder, saves);
             }});
    }
    if (options.resetSaves) {
        std::string report;
        int code = ResetSaves(PrefStore::Current(), report);
        std::cout << report;
        PrefStore::Install(nullptr);
        return code;
    }
    if (!options.importSaves.empty()) {
        if (sdl.dataFolder.empty()) return Fail("no data folder to import the saves into");
        std::string text;
        if (std::string error = ReadSavesFile(options.importSaves, text); !error.empty())
            return Fail(error);
        std::string report;
        int code = ImportSaves(
            PrefStore::Current(), text, report,
            [&sdl](const std::string& saves) { return KeepSavesInFolder(sdl.dataFolder, saves); });
        std::cout << report;
        PrefStore::Install(nullptr);
        return code;
    }
    auto reminders = [&assets] {
        return std::make_unique<DesktopNotificationService>(
            PrefStore::Current(), assets.folder / "icons",
            std::make_unique<DbusNotificationDisplay>());
    };
    if (options.deliverReminders) {
        int code = DeliverReminders(*reminders(), std::cout);
        PrefStore::Install(nullptr);
        return code;
    }

    if (options.seed) Random::Seed(*options.seed);
    // Off-screen runs are silent: nobody listens, and they must not wait for a sound server.
    if (!RunsOffscreen(sdl)) AudioDevice::Install(SdlAudioDevice::Open(assets.folder / "sounds"));

    if (!options.mode.empty()) {
        if (!IsPreset(options.mode))
            return Fail("no mode \"" + options.mode + "\" in the carousel");
        UserProgress::Current().SetCurrentGameId(options.mode);
    }
    if (options.daily) daily::ChooseDate(*options.daily);
    SystemServices::InstallUrlOpener(std::make_unique<SpawnUrlOpener>());
    SystemServices::InstallTextSharer(std::make_unique<SdlClipboard>());
    AdvertisingService::Install(std::make_unique<HouseAdvertisingService>());
    // Off-screen runs are not the player at the desktop: they leave the reminders alone.
    if (!RunsOffscreen(sdl)) {
        auto service = reminders();
        // A reminder that came due while the game was closed is not shown: the player is here,
        // and the main scene's first frame would close it at once.
        service->SetAsideDueNotifications();
        NotificationService::Install(std::move(service));
    }

    int code = 0;
    {
        Engine engine;
        engine.SetSceneBuilder(BuildMainScene);
        code = RunSdl(engine, sdl);
        if (!options.dumpUi.empty()) {
            if (!files::Write(options.dumpUi, UiDumpJson(engine)))
                code = Fail("cannot write " + options.dumpUi);
        }
        // However the run ended, short of a kill, it ends on the move the player saw.
        FinishMoveInFlight();
    }
    AdvertisingService::Install(nullptr);
    SystemServices::InstallTextSharer(nullptr);
    // Before the store: it records there what the daemon has shown.
    NotificationService::Install(nullptr);
    AudioDevice::Install(nullptr);
    PrefStore::Install(nullptr);
    // Not after the window was lost behind SDL's back: see WindowLoss::Happened.
    if (!WindowLoss::Happened()) SDL_Quit();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // The game's few threads (the store's journal copier, the sound's keeper) allocate little
    // and seldom: one heap for all of them, rather than a heap of its own for each that a
    // window keeps in its memory for the run.
    mallopt(M_ARENA_MAX, 1);
#endif
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        // Faults of the game's own data (a template, a theme, the carousel) name what is wrong.
        return Fail(e.what());
    }
}
