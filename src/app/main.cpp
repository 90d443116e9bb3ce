// quorvel: parse the flags, set up sound, randomness and the engine, run the desktop loop.

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <SDL.h>

#include "app/CommandLine.h"
#include "app/DemoScene.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/sdl/AssetsFolder.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlAudioDevice.h"

using namespace quorvel;

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "quorvel: %s\n", message.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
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

    SdlOptions sdl;
    sdl.started = started;
    sdl.width = options.width;
    sdl.height = options.height;
    sdl.assetsFolder = assets.folder;
    sdl.dataFolder = DataFolder(options);
    sdl.screenshot = options.screenshot;
    sdl.frames = options.frames;
    sdl.quitAfterSeconds = options.quitAfterSeconds;
    if (!options.script.empty()) {
        std::ifstream file(options.script, std::ios::binary);
        if (!file) return Fail("cannot read script " + options.script);
        std::stringstream text;
        text << file.rdbuf();
        ScriptParseResult script = ParseScript(text.str());
        if (!script.error.empty()) return Fail("script " + options.script + ": " + script.error);
        sdl.script = std::move(script.commands);
    }

    // The saved-games store opens on sdl.dataFolder here; --dump-saves and --reset-saves act
    // on it and exit before any window opens.

    if (options.seed) Random::Seed(*options.seed);
    // Off-screen runs are silent: nobody listens, and they must not wait for a sound server.
    if (!RunsOffscreen(sdl)) {
        if (auto device = SdlAudioDevice::Open(assets.folder / "sounds")) {
            AudioDevice::Install(std::move(device));
        }
    }

    int code = 0;
    {
        Engine engine;
        // The game's main scene replaces the demo here; --mode picks its first mode.
        engine.SetSceneBuilder(BuildDemoScene);
        code = RunSdl(engine, sdl);
    }
    AudioDevice::Install(nullptr);
    SDL_Quit();
    return code;
}
