// The game's binary as a player starts it: what only a whole process shows.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "TestSupport.h"

namespace quorvel {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

// Runs the game with these arguments and waits; its exit status and what it wrote to stderr.
std::pair<int, std::string> RunGame(const std::string& arguments,
                                    const std::filesystem::path& folder) {
    const std::filesystem::path errors = folder / "stderr.txt";
    const std::string command =
        std::string(QUORVEL_GAME) + " " + arguments + " 2> " + errors.string() + " > /dev/null";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(errors)};
}

TEST(GameBinary, ASecondCopyOnTheSameDataFolderSaysSoAndLeavesTheSavesAlone) {
    testing::TempFolder folder;
    const std::filesystem::path saves = folder.Path() / "saves";
    std::filesystem::create_directories(saves);
    const std::filesystem::path script = folder.Path() / "wait.txt";
    std::ofstream(script) << "wait 30\nquit\n";

    pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        execl(QUORVEL_GAME, QUORVEL_GAME, "--data-dir", saves.c_str(), "--screenshot",
              (folder.Path() / "shot.png").c_str(), "--script", script.c_str(), nullptr);
        _exit(127);
    }
    // The first copy holds the folder once its store exists.
    for (int i = 0; i < 500 && !std::filesystem::exists(saves / "prefs.sqlite3"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(std::filesystem::exists(saves / "prefs.sqlite3"));

    auto [code, errors] = RunGame("--data-dir " + saves.string() + " --screenshot " +
                                      (folder.Path() / "second.png").string() + " --frames 5",
                                  folder.Path());
    EXPECT_EQ(code, 1);
    EXPECT_NE(errors.find("already running"), std::string::npos) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "second.png"));

    // Reading the saves needs no lock.
    auto [dumpCode, dumpErrors] =
        RunGame("--data-dir " + saves.string() + " --dump-saves", folder.Path());
    EXPECT_EQ(dumpCode, 0) << dumpErrors;

    kill(first, SIGKILL);
    int status = 0;
    waitpid(first, &status, 0);
    // A killed holder never blocks the next start.
    auto [again, againErrors] = RunGame("--data-dir " + saves.string() + " --screenshot " +
                                            (folder.Path() / "third.png").string() + " --frames 5",
                                        folder.Path());
    EXPECT_EQ(again, 0) << againErrors;
}

}  // namespace
}  // namespace quorvel
