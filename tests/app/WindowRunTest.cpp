// The game's binary in a real X window (a private Xvfb server; skipped where there is none):
// what only a whole process under a display shows.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Starts a program with exactly this environment; its process id, or -1.
pid_t Start(const std::vector<std::string>& command, const std::vector<std::string>& environment,
            int keepOpen = -1) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    std::vector<char*> argv, envp;
    for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    // Quiet, but for the descriptor the caller reads.
    const int quiet = open("/dev/null", O_WRONLY);
    for (int fd : {1, 2})
        if (fd != keepOpen) dup2(quiet, fd);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
}

std::string Find(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    for (size_t start = 0; start <= dirs.size();) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const fs::path candidate = fs::path(dirs.substr(start, end - start)) / program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return "";
}

// A private X server on a display it picks itself.
class PrivateDisplay {
public:
    PrivateDisplay() {
        const std::string xvfb = Find("Xvfb");
        int fds[2];
        if (xvfb.empty() || pipe(fds) != 0) return;
        pid_ = Start({xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", "640x1000x24",
                      "-nolisten", "tcp"},
                     {}, fds[1]);
        close(fds[1]);
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) name = ":" + number;
    }
    ~PrivateDisplay() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }

    std::string name;  // empty: no display

private:
    pid_t pid_ = -1;
};

// Processes whose environment holds `marker`, named one of `names`.
std::vector<pid_t> ProcessesWith(const std::string& marker, const std::vector<std::string>& names) {
    std::vector<pid_t> found;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string pid = entry.path().filename();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string comm;
        std::getline(std::ifstream(entry.path() / "comm"), comm);
        if (std::find(names.begin(), names.end(), comm) == names.end()) continue;
        std::ifstream variables(entry.path() / "environ");
        const std::string text((std::istreambuf_iterator<char>(variables)),
                               std::istreambuf_iterator<char>());
        if (text.find(marker) != std::string::npos) found.push_back(std::stoi(pid));
    }
    return found;
}

// Every thread's wakeups so far.
long Wakeups(pid_t pid) {
    long total = 0;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.find("voluntary_ctxt_switches:") != std::string::npos)
                total += std::stol(line.substr(line.find(':') + 1));
    }
    return total;
}

// Under X, with no session bus and an audio device: the game starts no bus daemon (an
// autolaunched one would outlive it), and once it is still and silent none of its threads
// wakes.
TEST(WindowRun, UnderXTheGameStartsNoBusDaemonAndSleepsWhenStill) {
    PrivateDisplay display;
    if (display.name.empty()) GTEST_SKIP() << "no Xvfb here (apt-get install xvfb)";
    testing::TempFolder folder;
    // The runtime folder has no bus in it; its path marks what the game starts.
    const fs::path runtime = folder.Path() / "runtime";
    fs::create_directories(runtime);
    std::vector<std::string> environment = {
        "DISPLAY=" + display.name, "XDG_RUNTIME_DIR=" + runtime.string(), "SDL_AUDIODRIVER=dummy",
        "HOME=" + folder.Path().string()};
    if (const char* path = std::getenv("PATH")) environment.push_back(std::string("PATH=") + path);
    const pid_t game = Start(
        {QUORVEL_GAME, "--data-dir", (folder.Path() / "saves").string(), "--quit-after", "12"},
        environment);
    ASSERT_GT(game, 0);
    // Past the start's motions (the banner comes in, the hint shows) and the audio device's
    // rest: a second in which no thread wakes more than now and then.
    long woken = -1;
    for (int second = 0; second < 10 && (woken < 0 || woken > 3); ++second) {
        const long before = Wakeups(game);
        std::this_thread::sleep_for(1s);
        woken = Wakeups(game) - before;
    }
    // An open audio device alone wakes about a hundred times a second.
    EXPECT_LE(woken, 3);
    kill(game, SIGTERM);
    int status = 0;
    waitpid(game, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const std::vector<pid_t> daemons =
        ProcessesWith(runtime.string(), {"dbus-daemon", "dbus-launch"});
    EXPECT_TRUE(daemons.empty()) << daemons.size() << " bus daemon processes were started";
    for (pid_t daemon : daemons) kill(daemon, SIGKILL);
}

}  // namespace
}  // namespace quorvel
