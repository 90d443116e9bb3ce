#include "backends/desktop/SpawnUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "engine/Log.h"

extern char** environ;

namespace quorvel {

void SpawnUrlOpener::Open(const std::string& url) {
    std::string program = program_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Error("OpenUrl: could not start " + program_ + ": " + std::strerror(error));
        return;
    }
    // The opener hands the address on and exits; reap it without holding up the frame.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

}  // namespace quorvel
