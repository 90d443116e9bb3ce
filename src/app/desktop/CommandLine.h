#pragma once
// The program's flags. Parsing is a pure function so every flag and every mistake can be
// tested; main() turns a mistake into a message and exit code 2.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backends/sdl/RendererChoice.h"
#include "progress/Daily.h"

namespace quorvel {

struct CommandLine {
    int width = 540;
    int height = 960;
    std::string screenshot;       // --screenshot FILE: off-screen run, write FILE, exit
    int frames = 1;               // --frames N: frames before the screenshot
    double quitAfterSeconds = 0;  // --quit-after S; 0: run until closed
    std::string dataDir;
    std::string assetsDir;
    std::optional<uint64_t> seed;
    std::string script;
    std::string dumpUi;  // --dump-ui FILE: at the run's end, write its controls to FILE
    std::string mode;
    std::optional<daily::Date> daily;        // --daily YYYY-MM-DD: that day's board of the mode
    std::optional<RendererChoice> renderer;  // --renderer; none: QUORVEL_RENDERER, else auto
    bool dumpSaves = false;
    std::string importSaves;  // --import-saves FILE: replace the saves with FILE's, then exit
    bool resetSaves = false;
    bool deliverReminders = false;  // show the play reminders that are due, then exit
    bool help = false;
};

struct CommandLineResult {
    CommandLine options;
    std::string error;  // empty when the flags parsed
};

CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments);
std::string CommandLineHelp();

}  // namespace quorvel
