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
    // Off screen a script's waits run as fast as frames can: 30 s of them took some 15 ms, too
    // short for the second copy to find the first still running once it has loaded every
    // mode's templates. This one outlasts the test, which kills it.
    std::ofstream(script) << "wait 6000\nquit\n";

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

// Template values no game can be played with stop the start with the file and the field named,
// before the saves are opened.
TEST(GameBinary, ATemplateOutOfBoundsStopsTheStartAndTouchesNoSave) {
    struct Case {
        const char* what;
        const char* from;
        const char* to;
        const char* field;
    };
    const Case cases[] = {
        {"no board", "\"bricksCount\": [5, 5]", "\"bricksCount\": [0, 0]", "bricksCount"},
        {"a board too big to play", "\"bricksCount\": [5, 5]", "\"bricksCount\": [5000, 5000]",
         "bricksCount"},
        {"a negative side", "\"bricksCount\": [5, 5]", "\"bricksCount\": [-1, 5]", "bricksCount"},
        {"no tray", "\"nextBrickMaxCount\": 2", "\"nextBrickMaxCount\": 0", "nextBrickMaxCount"},
        {"a tray of seven", "\"nextBrickMaxCount\": 2", "\"nextBrickMaxCount\": 7",
         "nextBrickMaxCount"},
        {"a chance above one", "\"coinProbability\": 0.1", "\"coinProbability\": 1.5",
         "coinProbability"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempFolder folder;
        const std::filesystem::path assets = folder.Path() / "assets";
        std::filesystem::copy(QUORVEL_SOURCE_DIR "/assets", assets,
                              std::filesystem::copy_options::recursive);
        std::string text = ReadFile(assets / "templates" / "Merged.json");
        ASSERT_NE(text.find(c.from), std::string::npos);
        text.replace(text.find(c.from), std::string(c.from).size(), c.to);
        std::ofstream(assets / "templates" / "Merged.json") << text;
        const std::filesystem::path saves = folder.Path() / "saves";

        auto [code, errors] =
            RunGame("--assets " + assets.string() + " --data-dir " + saves.string() +
                        " --screenshot " + (folder.Path() / "shot.png").string() + " --frames 2",
                    folder.Path());
        EXPECT_EQ(code, 2);
        EXPECT_NE(errors.find("templates/Merged"), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.field), std::string::npos) << errors;
        EXPECT_FALSE(std::filesystem::exists(saves / "prefs.sqlite3"));
    }
}

}  // namespace
}  // namespace quorvel
