// The game's binary as a player starts it: what only a whole process shows.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestSupport.h"
#include "platform/desktop/DataFolderLock.h"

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
    // A running game holds the folder's lock for as long as it lives: here a process that
    // takes it as the game does and waits to be killed.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        DataFolderLock lock(saves);
        const char held = lock.HeldElsewhere() ? 'n' : 'y';
        if (write(ready[1], &held, 1) != 1) _exit(1);
        for (;;) pause();
    }
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 'y');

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
