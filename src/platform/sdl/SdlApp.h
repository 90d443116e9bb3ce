#pragma once
// The desktop loop: a window (or SDL's dummy driver off-screen), events into the engine's
// input, frames, drawing and presenting. It draws only when the picture changed and, when
// nothing moves, sleeps in the event queue, so a still screen costs no CPU.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/sdl/Script.h"

namespace quorvel {

struct SdlOptions {
    int width = 540;  // window units
    int height = 960;
    std::filesystem::path assetsFolder;
    std::filesystem::path dataFolder;  // where F12 screenshots go
    // Non-empty: an off-screen run of `frames` frames that writes this PNG and exits.
    std::string screenshot;
    int frames = 1;
    double quitAfterSeconds = 0.0;  // 0: until the window is closed
    std::vector<ScriptCommand> script;
    // With QUORVEL_TIMING set, the time from here to the first presented frame is logged.
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

// A screenshot run, or a script with no display to show it on.
bool RunsOffscreen(const SdlOptions& options);

// Opens the output at the requested size, gives the engine the drawable size, loads its scene
// and runs. Returns the exit code: 0 when done, 1 when SDL cannot start, 2 when the font, the
// sprites or a screenshot file fail.
int RunSdl(Engine& engine, const SdlOptions& options);

}  // namespace quorvel
