// The game's binary as a player starts it: what only a whole process shows.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestSupport.h"
#include "backends/desktop/DataFolderLock.h"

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

// Saves dumped from one data folder and imported into another are the same saves there, and
// the game plays on from them; a bad file changes nothing and says why.
TEST(GameBinary, SavesDumpedFromOneFolderImportIntoAnother) {
    testing::TempFolder folder;
    const std::filesystem::path first = folder.Path() / "first";
    const std::filesystem::path second = folder.Path() / "second";
    const std::filesystem::path script = folder.Path() / "move.txt";
    // A drag from the tray onto the board, in a 540 x 960 window: one die placed.
    std::ofstream(script) << "frames 30\ndrag 270 780 270 560 0.3\nframes 120\nquit\n";
    auto [played, playErrors] =
        RunGame("--data-dir " + first.string() + " --script " + script.string() + " --seed 3",
                folder.Path());
    ASSERT_EQ(played, 0) << playErrors;

    auto dump = [&](const std::filesystem::path& data, const std::string& file) {
        const std::string command = std::string(QUORVEL_GAME) + " --data-dir " + data.string() +
                                    " --dump-saves > " + (folder.Path() / file).string();
        EXPECT_EQ(std::system(command.c_str()), 0);
        return ReadFile(folder.Path() / file);
    };
    const std::string exported = dump(first, "first.json");
    ASSERT_NE(exported.find("\"Merged\""), std::string::npos) << exported;

    std::ofstream(folder.Path() / "bad.json") << "{\"Merged\": [1]}";
    auto [refused, refusedErrors] = RunGame("--data-dir " + second.string() + " --import-saves " +
                                                (folder.Path() / "bad.json").string(),
                                            folder.Path());
    EXPECT_EQ(refused, 2) << refusedErrors;
    EXPECT_EQ(dump(second, "empty.json"), "{}\n");

    auto [imported, importErrors] = RunGame("--data-dir " + second.string() + " --import-saves " +
                                                (folder.Path() / "first.json").string(),
                                            folder.Path());
    EXPECT_EQ(imported, 0) << importErrors;
    // The reminder schedule is each folder's own (the run above scheduled one in the first).
    auto withoutSchedule = [](std::string text) {
        size_t at = text.find("  \"Notifications\"");
        if (at != std::string::npos) text.erase(at, text.find('\n', at) + 1 - at);
        return text;
    };
    EXPECT_EQ(withoutSchedule(dump(second, "second.json")), withoutSchedule(exported));

    auto [missing, missingErrors] = RunGame("--data-dir " + second.string() + " --import-saves " +
                                                (folder.Path() / "none.json").string(),
                                            folder.Path());
    EXPECT_EQ(missing, 2);
    EXPECT_NE(missingErrors.find("cannot read saves file"), std::string::npos) << missingErrors;
}

// The saves and what else the data folder holds, read from outside.
struct Folder {
    std::string saves;
    std::vector<std::string> files;
};

Folder Look(const std::filesystem::path& data, const std::filesystem::path& scratch) {
    const std::filesystem::path dump = scratch / "dump.json";
    const std::string command = std::string(QUORVEL_GAME) + " --data-dir " + data.string() +
                                " --dump-saves > " + dump.string() + " 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    Folder seen{ReadFile(dump), {}};
    for (const auto& entry : std::filesystem::directory_iterator(data))
        seen.files.push_back(entry.path().filename().string());
    std::sort(seen.files.begin(), seen.files.end());
    return seen;
}

// An import of anything that is not saves the game reads, from a file that may never end or
// never come, stops at once with the reason and changes nothing; saves that it reads replace
// the old ones, which are kept in the data folder under the name it prints.
TEST(GameBinary, OnlySavesTheGameReadsAreImportedAndTheOldOnesAreKept) {
    testing::TempFolder folder;
    const std::filesystem::path data = folder.Path() / "data";
    auto [played, playErrors] = RunGame("--data-dir " + data.string() + " --mode Path --seed 2 " +
                                            "--screenshot " + (folder.Path() / "a.png").string(),
                                        folder.Path());
    ASSERT_EQ(played, 0) << playErrors;
    const Folder before = Look(data, folder.Path());
    ASSERT_NE(before.saves.find("\"Path\""), std::string::npos) << before.saves;

    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder.Path() / name, std::ios::binary) << text;
        return (folder.Path() / name).string();
    };
    const std::filesystem::path fifo = folder.Path() / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(folder.Path() / "folder");
    struct Case {
        std::string file;
        std::string says;
    };
    const Case cases[] = {
        {"/dev/zero", "/dev/zero is not a regular file"},
        {fifo.string(), "fifo is not a regular file"},
        {(folder.Path() / "folder").string(), "folder is not a regular file"},
        {(folder.Path() / "none.json").string(), "cannot read saves file"},
        {write("huge.json", "{\"UserProgress\": \"" + std::string(1 << 20, ' ') + "\"}"),
         "is longer than saves can be (1048576 bytes)"},
        {write("numbers.json", R"({"Merged":5,"UserProgress":5})"),
         "entry \"Merged\" is not a saved game the game reads"},
        {write("one.json", R"({"Path": "{\"score\":3}"})"),
         "holds no progress record (\"UserProgress\")"},
        {write("unknown.json", R"({"UserProgress": "{}", "Score": 5})"),
         "entry \"Score\" is no entry the game saves"},
        {write("text.json", "coins=5"), "not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A read that never ends would hold the test: it is given ten seconds.
        const std::filesystem::path output = folder.Path() / "import.txt";
        const std::string command = "timeout 10 " + std::string(QUORVEL_GAME) + " --data-dir " +
                                    data.string() + " --import-saves " + c.file + " > " +
                                    output.string() + " 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2) << ReadFile(output);
        EXPECT_NE(ReadFile(output).find(c.says), std::string::npos) << ReadFile(output);
        const Folder after = Look(data, folder.Path());
        EXPECT_EQ(after.saves, before.saves);
        EXPECT_EQ(after.files, before.files);
    }

    // Saves of another folder, with more coins: taken whole.
    std::string other = before.saves;
    const std::string coins = R"(\"coins\":)";
    ASSERT_NE(other.find(coins), std::string::npos) << other;
    other.insert(other.find(coins) + coins.size(), "7");
    const std::filesystem::path output = folder.Path() / "import.txt";
    const std::string command = std::string(QUORVEL_GAME) + " --data-dir " + data.string() +
                                " --import-saves " + write("good.json", other) + " > " +
                                output.string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(output);
    const std::string said = ReadFile(output);
    const std::string kept = "the saves as they were are kept in ";
    ASSERT_NE(said.find(kept), std::string::npos) << said;
    const std::filesystem::path copy =
        said.substr(said.find(kept) + kept.size(),
                    said.find('\n', said.find(kept)) - said.find(kept) - kept.size());
    EXPECT_EQ(copy.parent_path(), data);
    EXPECT_EQ(copy.filename().string().rfind("saves-before-import-", 0), 0u) << copy;
    EXPECT_EQ(ReadFile(copy), before.saves);
    EXPECT_EQ(Look(data, folder.Path()).saves, other);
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
