// The built program run as a tester runs it, off-screen: how scripts end a run and how the
// signals a system sends to stop a program end it.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Longer than any of these runs takes; a run still going then has hung.
constexpr auto HangLimit = 60s;

class BinaryRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("quorvel-binary-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        ASSERT_TRUE(fs::exists(QUORVEL_GAME)) << "build the program first: " << QUORVEL_GAME;
    }
    void TearDown() override {
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
        fs::remove_all(folder_);
    }

    fs::path Write(const std::string& name, const std::string& text) {
        fs::path file = folder_ / name;
        std::ofstream(file) << text;
        return file;
    }

    // Starts the program with these arguments and its own data and cache folders, without a
    // display (unless `windowed`: then in a window on SDL's dummy driver); its output goes to
    // a file.
    void Start(std::vector<std::string> arguments, bool windowed = false) {
        arguments.insert(arguments.begin(),
                         {QUORVEL_GAME, "--data-dir", (folder_ / "data").string()});
        child_ = ::fork();
        ASSERT_GE(child_, 0);
        if (child_ == 0) {
            ::unsetenv("DISPLAY");
            ::unsetenv("WAYLAND_DISPLAY");
            // Without a script the run is a window's, on whatever driver SDL is told.
            if (windowed) ::setenv("SDL_VIDEODRIVER", "dummy", 1);
            ::setenv("XDG_CACHE_HOME", (folder_ / "cache").c_str(), 1);
            int out = ::open((folder_ / "output.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, 1);
            ::dup2(out, 2);
            std::vector<char*> argv;
            for (std::string& a : arguments) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }

    // The exit code, or -1 when the program was killed, or -2 when it hung.
    int Finish() {
        auto deadline = std::chrono::steady_clock::now() + HangLimit;
        int status = 0;
        while (::waitpid(child_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) return -2;
            std::this_thread::sleep_for(10ms);
        }
        child_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    int Run(std::vector<std::string> arguments) {
        Start(std::move(arguments));
        return Finish();
    }

    std::string Output() {
        std::ifstream file(folder_ / "output.txt");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    fs::path folder_;
    pid_t child_ = 0;
};

TEST_F(BinaryRunTest, AScriptThatIsAFolderIsAMistake) {
    EXPECT_EQ(Run({"--script", folder_.string()}), 2);
    EXPECT_NE(Output().find("is a folder"), std::string::npos) << Output();
}

TEST_F(BinaryRunTest, AScriptEndsTheRunAfterItsLastCommandEvenWithNoCommands) {
    struct Case {
        const char* name;
        const char* text;
    };
    for (Case c : {Case{"empty", ""}, Case{"comments", "# nothing to do\n\n   # still nothing\n"},
                   Case{"frames", "frames 30\ntap 270 480\nwait 0.5\n"}}) {
        EXPECT_EQ(Run({"--script", Write(c.name, c.text).string()}), 0) << c.name << Output();
    }
}

TEST_F(BinaryRunTest, TermAndIntEndAnOffscreenRunWithItsSavesWhole) {
    for (int signal : {SIGTERM, SIGINT}) {
        fs::path started = folder_ / "started.png";
        fs::remove(started);
        // A run that would take hours: its first screenshot says it is under way.
        Start({"--script",
               Write("long", "frames 5\nscreenshot " + started.string() + "\nwait 100000\n")
                   .string()});
        auto deadline = std::chrono::steady_clock::now() + HangLimit;
        while (!fs::exists(started) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(10ms);
        ASSERT_TRUE(fs::exists(started)) << Output();
        ::kill(child_, signal);
        // Cut short: not done, but ended by itself rather than killed.
        EXPECT_EQ(Finish(), 1) << strsignal(signal) << Output();
        EXPECT_NE(Output().find("stopped by a signal"), std::string::npos) << Output();
        // The store was closed as it should be: it reads back with the game's record.
        EXPECT_EQ(Run({"--dump-saves"}), 0);
        EXPECT_NE(Output().find("\"Merged\""), std::string::npos) << Output();
    }
}

TEST_F(BinaryRunTest, TermEndsAWindowRunAsClosingTheWindowDoes) {
    Start({"--quit-after", "600"}, true);
    // The scene is built once the video output has started.
    auto deadline = std::chrono::steady_clock::now() + HangLimit;
    while (Output().find("UserProgress") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    ::kill(child_, SIGTERM);
    EXPECT_EQ(Finish(), 0) << Output();
}

// Keys in a script reach the board as a player's do: the cursor shows at the first arrow, moves
// up a row, Tab lifts the tray piece over it and Enter drops it there.
TEST_F(BinaryRunTest, AScriptsKeysPlayTheBoard) {
    const fs::path script =
        Write("keys", "frames 5\nkey RIGHT\nkey UP\nkey TAB\nframes 20\nkey ENTER\nwait 1\n");
    ASSERT_EQ(Run({"--seed", "5", "--mode", "Merged", "--script", script.string()}), 0) << Output();
    ASSERT_EQ(Run({"--dump-saves"}), 0) << Output();
    // The saved board, as the dump prints the mode's record.
    const std::string dump = Output();
    const std::string key = "field\\\":[";
    const size_t at = dump.find(key);
    ASSERT_NE(at, std::string::npos) << dump;
    std::vector<int> field;
    std::stringstream numbers(dump.substr(at + key.size(), dump.find(']', at) - at - key.size()));
    for (std::string n; std::getline(numbers, n, ',');) field.push_back(std::stoi(n));
    ASSERT_EQ(field.size(), 25u) << dump;
    // The first die on (2, 3), the second, if the tray held two, on its right at (3, 3).
    EXPECT_GT(field[2 * 5 + 3], 0) << dump;
    const long dice = std::count_if(field.begin(), field.end(), [](int n) { return n > 0; });
    EXPECT_TRUE(dice == 1 || (dice == 2 && field[3 * 5 + 3] > 0)) << dump;
}

// The same day's board, whatever --seed says: the same keys on it save the same game, under
// the day's own key, and the free game is not made.
TEST_F(BinaryRunTest, TheDailyFlagDealsTheDaysBoardUnderAnySeed) {
    const fs::path script =
        Write("keys", "frames 5\nkey RIGHT\nkey UP\nkey TAB\nframes 20\nkey ENTER\nwait 1\n");
    std::vector<std::string> dumps;
    for (const char* seed : {"1", "2"}) {
        fs::remove_all(folder_ / "data");
        ASSERT_EQ(Run({"--seed", seed, "--mode", "Merged", "--daily", "2027-01-05", "--script",
                       script.string()}),
                  0)
            << Output();
        ASSERT_EQ(Run({"--dump-saves"}), 0) << Output();
        dumps.push_back(Output());
    }
    EXPECT_EQ(dumps[0], dumps[1]);
    EXPECT_NE(dumps[0].find("\"Merged.Daily.2027-01-05\""), std::string::npos) << dumps[0];
    EXPECT_EQ(dumps[0].find("\"Merged\":"), std::string::npos) << dumps[0];
}

}  // namespace
}  // namespace quorvel
