// The built program run as a tester runs it, off-screen: how scripts end a run and how the
// signals a system sends to stop a program end it.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>
#include <vector>

#include <X11/Xlib.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "backends/desktop/DataFolderLock.h"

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
    // display (unless `windowed`: then in a window on SDL's dummy driver, its frames taking
    // their real time, or on the X display `display` when one is named); its output goes to a
    // file.
    void Start(std::vector<std::string> arguments, bool windowed = false,
               const std::string& display = "") {
        arguments.insert(arguments.begin(),
                         {QUORVEL_GAME, "--data-dir", (folder_ / "data").string()});
        child_ = ::fork();
        ASSERT_GE(child_, 0);
        if (child_ == 0) {
            ::unsetenv("DISPLAY");
            ::unsetenv("WAYLAND_DISPLAY");
            ::unsetenv("SDL_VIDEODRIVER");
            if (!display.empty()) ::setenv("DISPLAY", display.c_str(), 1);
            // A display's name makes even a script's run a window's, on whatever driver SDL is
            // told.
            if (windowed && display.empty()) {
                ::setenv("DISPLAY", ":none", 1);
                ::setenv("SDL_VIDEODRIVER", "dummy", 1);
                // Without a bus's address D-Bus would look for one on that display.
                ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
            }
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

// What a tool sees of the controls: it finds one by its label in the dump of one run, taps
// its middle in the next run's script, and that run's dump shows what the tap did.
TEST_F(BinaryRunTest, TheUiDumpListsTheControlsATapReachesWithTheirRectangles) {
    const auto dump = [this](const std::string& name) {
        std::ifstream file(folder_ / name);
        return nlohmann::json::parse(file, nullptr, false);
    };
    const auto labelled = [](const nlohmann::json& ui, const std::string& label) {
        for (const auto& control : ui["controls"])
            if (control["label"] == label) return control;
        return nlohmann::json();
    };
    const fs::path first = folder_ / "first.json";
    ASSERT_EQ(
        Run({"--mode", "Merged", "--size", "360x640", "--screenshot",
             (folder_ / "first.png").string(), "--frames", "10", "--dump-ui", first.string()}),
        0)
        << Output();
    const nlohmann::json ui = dump("first.json");
    ASSERT_FALSE(ui.is_discarded()) << Output();
    EXPECT_EQ(ui["mode"], "Merged");
    EXPECT_EQ(ui["window"]["width"], 360);
    const nlohmann::json pause = labelled(ui, "Pause");
    ASSERT_FALSE(pause.is_null()) << ui.dump();
    EXPECT_EQ(pause["role"], "toggle");
    EXPECT_EQ(pause["enabled"], true);
    EXPECT_EQ(pause["on"], false);
    EXPECT_GE(pause["width"].get<double>(), 44.0);
    EXPECT_GE(pause["y"].get<double>(), 0.0);
    EXPECT_LE(pause["y"].get<double>() + pause["height"].get<double>(), 640.0);
    EXPECT_EQ(labelled(ui, "Dice Merge")["on"], true) << "the current mode's page dot";

    const double x = pause["x"].get<double>() + pause["width"].get<double>() / 2;
    const double y = pause["y"].get<double>() + pause["height"].get<double>() / 2;
    const fs::path script = Write(
        "pause", "frames 5\ntap " + std::to_string(x) + " " + std::to_string(y) + "\nwait 0.5\n");
    ASSERT_EQ(Run({"--size", "360x640", "--script", script.string(), "--dump-ui",
                   (folder_ / "second.json").string()}),
              0)
        << Output();
    const nlohmann::json paused = dump("second.json");
    EXPECT_EQ(labelled(paused, "Pause")["on"], true) << paused.dump();
    EXPECT_FALSE(labelled(paused, "Resume").is_null());
    EXPECT_TRUE(labelled(paused, "Previous mode").is_null()) << "the pause hides the carousel";

    EXPECT_EQ(
        Run({"--script", script.string(), "--dump-ui", (folder_ / "no" / "ui.json").string()}), 2);
    EXPECT_NE(Output().find("cannot write"), std::string::npos) << Output();
}

// Runs each shell command line in its own process, four at a time; true when all of them
// ended with 0.
bool RunAll(const std::vector<std::string>& commands) {
    bool all = true;
    std::vector<pid_t> running;
    auto reap = [&] {
        int status = 0;
        pid_t done = ::wait(&status);
        std::erase(running, done);
        all = all && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    for (const std::string& command : commands) {
        if (running.size() == 4) reap();
        pid_t child = ::fork();
        if (child == 0) {
            ::execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
            ::_exit(127);
        }
        running.push_back(child);
    }
    while (!running.empty()) reap();
    return all;
}

// A saved board of `columns` x `rows` cells with these numbers, the rest empty, as the modes
// save it (column after column, each from the bottom row up).
nlohmann::json Field(int columns, int rows, const std::map<std::pair<int, int>, int>& numbers) {
    std::vector<int> field(static_cast<size_t>(columns * rows), 0);
    for (const auto& [cell, number] : numbers)
        field[static_cast<size_t>(cell.first * rows + cell.second)] = number;
    return field;
}

// A move of each kind whose consequences take their time on screen, made with keys, which find
// the same cells whatever the layout: the cursor shows at the first key in the middle of the
// board.
struct Move {
    const char* mode;
    nlohmann::json field;
    // The members of the mode's own record, in the order it writes them.
    nlohmann::ordered_json own;
    std::string keys;
    int frames;  // more than the move's consequences take

    // The saved record, as the mode writes it.
    std::string Record() const {
        nlohmann::ordered_json record = {{"score", 0},
                                         {"topScore", 0},
                                         {"field", field},
                                         {"isGameOver", false},
                                         {"themeId", ""}};
        for (const auto& [key, value] : own.items()) record[key] = value;
        return record.dump();
    }
};

std::vector<Move> Moves() {
    // Tap: every cell differs from its neighbours but for one pair under the cursor.
    std::map<std::pair<int, int>, int> tap;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 6; ++y) tap[{x, y}] = 1 + (x + 2 * y) % 3;
    tap[{2, 2}] = tap[{2, 3}] = 4;
    std::map<std::pair<int, int>, int> row;
    for (int x = 0; x < 9; ++x) row[{x, 0}] = 1 + x % 3;
    return {
        // A 2 walks from (5, 5) beside three 2s, which merge into an 8 beside three 8s, which
        // merge into a 32.
        {"Path",
         Field(7, 7,
               {{{0, 0}, 2},
                {{1, 0}, 2},
                {{2, 0}, 2},
                {{4, 0}, 8},
                {{5, 0}, 8},
                {{6, 0}, 8},
                {{5, 5}, 2},
                {{6, 6}, 16}}),
         nlohmann::ordered_json::object(),
         "key RIGHT\nkey RIGHT\nkey RIGHT\nkey UP\nkey UP\nkey ENTER\nkey DOWN\nkey DOWN\n"
         "key DOWN\nkey DOWN\nkey DOWN\nkey LEFT\nkey LEFT\nkey ENTER\n",
         100},
        // The pair merges, the column above it falls and the board is refilled from the top.
        {"Tap", Field(5, 6, tap), nlohmann::ordered_json::object(), "key ENTER\nkey ENTER\n", 80},
        // A single brick completes the bottom row, which clears; a new tray is dealt.
        {"Blocks",
         Field(10, 10, row),
         {{"figures", {0, -1, -1}},
          {"figureRotations", {0, 0, 0}},
          {"figureIndexes", {2, 0, 0}},
          {"colorIndexBase", 1}},
         "key RIGHT\nkey 1\nkey RIGHT\nkey RIGHT\nkey RIGHT\nkey RIGHT\nkey RIGHT\nkey DOWN\n"
         "key DOWN\nkey DOWN\nkey DOWN\nkey ENTER\n",
         40},
    };
}

class MoveRunTest : public BinaryRunTest {
protected:
    // A data folder of its own for each run, holding the saves the move starts from.
    fs::path Saves(const Move& move, const std::string& run) {
        const fs::path start = folder_ / move.mode / "start";
        if (!fs::exists(start)) {
            nlohmann::json saves = {
                {"UserProgress", nlohmann::json({{"coins", 0},
                                                 {"purchasedItems", {"Tap", "Blocks"}},
                                                 {"currentGameId", move.mode}})
                                     .dump()},
                {move.mode, move.Record()},
                {std::string("Hint.") + move.mode, 1}};
            const fs::path file = Write(std::string(move.mode) + ".json", saves.dump());
            EXPECT_EQ(Run({"--data-dir", start.string(), "--import-saves", file.string()}), 0)
                << Output();
        }
        const fs::path data = folder_ / move.mode / run;
        fs::copy(start, data, fs::copy_options::recursive);
        return data;
    }

    // The command line that dumps what a run on `data` saved, and what it dumped.
    static std::string Dump(const fs::path& data) {
        return std::string(QUORVEL_GAME) + " --data-dir " + data.string() + " --dump-saves > " +
               data.string() + ".json";
    }
    // The saves, but for the time played: runs cut at different frames last differently long.
    static nlohmann::json Dumped(const fs::path& data) {
        std::ifstream file(data.string() + ".json");
        nlohmann::json saves = nlohmann::json::parse(file, nullptr, false);
        if (saves.is_object() && saves.contains("Statistics")) {
            nlohmann::json statistics =
                nlohmann::json::parse(saves["Statistics"].get<std::string>(), nullptr, false);
            for (auto& [mode, entry] : statistics.items()) entry.erase("seconds");
            saves["Statistics"] = statistics.dump();
        }
        return saves;
    }
    nlohmann::json Saved(const fs::path& data) {
        EXPECT_EQ(std::system(Dump(data).c_str()), 0);
        return Dumped(data);
    }

    // The command line of a run of the move's keys, then `frames` frames and a quit.
    std::string QuitAfter(const Move& move, int frames, const fs::path& data) {
        const fs::path script =
            Write(std::string(move.mode) + std::to_string(frames),
                  "frames 3\n" + move.keys +
                      (frames ? "frames " + std::to_string(frames) + "\n" : "") + "quit\n");
        return std::string(QUORVEL_GAME) + " --data-dir " + data.string() + " --seed 1 --script " +
               script.string() + " >/dev/null 2>&1";
    }

    // The saves once the move's consequences have all played.
    nlohmann::json Completed(const Move& move) {
        const fs::path data = Saves(move, "completed");
        EXPECT_EQ(std::system(QuitAfter(move, 600, data).c_str()), 0);
        nlohmann::json saved = Saved(data);
        EXPECT_TRUE(saved.contains(move.mode)) << saved;
        // The move was made: the board is no longer the one it started from.
        if (saved.contains(move.mode)) {
            EXPECT_NE(nlohmann::json::parse(saved[move.mode].get<std::string>())["field"],
                      move.field);
        }
        return saved;
    }
};

// A run that ends by its quit at any frame of a move's consequences ends on the board the move
// leaves, as it is once they have all played.
TEST_F(MoveRunTest, AQuitAtAnyFrameOfAMoveSavesTheMoveCompleted) {
    for (const Move& move : Moves()) {
        SCOPED_TRACE(move.mode);
        const nlohmann::json completed = Completed(move);
        std::vector<std::string> commands;
        for (int k = 0; k <= move.frames; ++k) {
            const fs::path data = Saves(move, std::to_string(k));
            commands.push_back(QuitAfter(move, k, data) + " && " + Dump(data));
        }
        ASSERT_TRUE(RunAll(commands));
        for (int k = 0; k <= move.frames; ++k)
            EXPECT_EQ(Dumped(folder_ / move.mode / std::to_string(k)), completed)
                << "quit " << k << " frames after the move";
    }
}

// So does a run that a signal ends while the move's consequences play.
TEST_F(MoveRunTest, ASignalInTheMiddleOfAMoveSavesTheMoveCompleted) {
    const Move move = Moves().front();
    const nlohmann::json completed = Completed(move);
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        const fs::path data = Saves(move, strsignal(signal));
        // The screenshot is taken as the move is made; the chain takes a second after it.
        const fs::path moved = folder_ / "moved.png";
        fs::remove(moved);
        const fs::path script = Write("signalled", "frames 3\n" + move.keys + "screenshot " +
                                                       moved.string() + "\nwait 600\n");
        Start({"--data-dir", data.string(), "--seed", "1", "--script", script.string()});
        auto deadline = std::chrono::steady_clock::now() + HangLimit;
        while (!fs::exists(moved) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        ::kill(child_, signal);
        EXPECT_EQ(Finish(), 1) << Output();
        EXPECT_EQ(Saved(data), completed);
    }
}

// Another program moves the save file away while the game runs, and puts a folder or a file of
// its own in its place: the game says so, plays on, and writes nothing there; the file that was
// moved away keeps the saves as they were when it went.
TEST_F(MoveRunTest, ASaveFileReplacedWhilePlayingIsLeftAsTheOtherProgramLeftIt) {
    const Move move = Moves().front();
    struct Swap {
        const char* name;
        std::function<void(const fs::path& file)> putInPlace;
    };
    const Swap swaps[] = {
        {"folder", [](const fs::path& file) { fs::create_directory(file); }},
        {"file", [](const fs::path& file) { std::ofstream(file) << "another program's file"; }},
    };
    for (const Swap& swap : swaps) {
        SCOPED_TRACE(swap.name);
        const fs::path data = Saves(move, swap.name);
        const nlohmann::json before = Saved(data);
        const fs::path started = folder_ / "started.png";
        fs::remove(started);
        // The window's frames take their real time, so the swap comes during the wait.
        const fs::path script = Write("swapped", "frames 3\nscreenshot " + started.string() +
                                                     "\nwait 1\n" + move.keys + "frames 10\n");
        Start({"--data-dir", data.string(), "--seed", "1", "--script", script.string()}, true);
        auto deadline = std::chrono::steady_clock::now() + HangLimit;
        while (!fs::exists(started) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        const fs::path file = data / "prefs.sqlite3";
        fs::rename(file, data / "moved.sqlite3");
        swap.putInPlace(file);
        EXPECT_EQ(Finish(), 0) << Output();
        EXPECT_NE(Output().find("is no longer the file this run opened"), std::string::npos)
            << Output();
        if (fs::is_directory(file)) {
            EXPECT_TRUE(fs::is_empty(file));
        } else {
            std::ifstream in(file);
            std::stringstream text;
            text << in.rdbuf();
            EXPECT_EQ(text.str(), "another program's file");
        }
        // The moved file, put back, holds what it held when it was moved: the board before the
        // move (and the play reminder the start scheduled).
        fs::remove_all(file);
        fs::rename(data / "moved.sqlite3", file);
        EXPECT_EQ(Saved(data)[move.mode], before[move.mode]);
    }
}

// An X server of the test's own (Debian's Xvfb), and a client of it that finds the game's window
// and does to it what another program might.
class XServer {
public:
    XServer() {
        int ready[2];
        if (::pipe(ready) != 0) return;
        server_ = ::fork();
        if (server_ == 0) {
            ::close(ready[0]);
            const std::string fd = std::to_string(ready[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x1100x24",
                     "-nolisten", "tcp", nullptr);
            ::_exit(127);
        }
        ::close(ready[1]);
        // The server writes its display's number once it takes connections.
        char number[16] = {};
        ssize_t got = ::read(ready[0], number, sizeof number - 1);
        ::close(ready[0]);
        if (got <= 0) return;
        name_ = ":";
        name_.append(number, static_cast<size_t>(got));
        name_.erase(name_.find_last_not_of("\n") + 1);
        client_ = XOpenDisplay(name_.c_str());
    }
    ~XServer() {
        if (client_) XCloseDisplay(client_);
        if (server_ > 0) {
            ::kill(server_, SIGTERM);
            ::waitpid(server_, nullptr, 0);
        }
    }

    // Empty when Xvfb is not installed or does not start.
    const std::string& Name() const { return name_; }

    // The game's window, once it is there (0 while it is not).
    Window GameWindow() {
        Window root = 0, parent = 0, found = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(client_, DefaultRootWindow(client_), &root, &parent, &children, &count))
            return 0;
        for (unsigned i = 0; i < count && !found; ++i) {
            char* title = nullptr;
            if (XFetchName(client_, children[i], &title) && title) {
                if (std::string(title) == "Quorvel") found = children[i];
                XFree(title);
            }
        }
        if (children) XFree(children);
        return found;
    }
    void Destroy(Window window) {
        XDestroyWindow(client_, window);
        XSync(client_, False);
    }
    // What xkill does: the server closes the connection of the window's client.
    void KillClient(Window window) {
        XKillClient(client_, window);
        XSync(client_, False);
    }

private:
    pid_t server_ = -1;
    std::string name_;
    Display* client_ = nullptr;
};

// Another program destroys the game's window, or cuts the game's connection to the display, in
// the middle of a move: the game ends at once, as when the window is closed, with the move
// completed and saved, the store closed and the data folder free for the next start.
TEST_F(MoveRunTest, AWindowLostToAnotherProgramEndsTheGameAtOnceWithTheMoveSaved) {
    XServer x;
    if (x.Name().empty()) GTEST_SKIP() << "no X server to open a window on (Debian's xvfb)";
    const Move move = Moves().front();
    const nlohmann::json completed = Completed(move);
    struct Loss {
        const char* name;
        void (XServer::*lose)(Window);
    };
    for (const Loss& loss :
         {Loss{"destroyed", &XServer::Destroy}, Loss{"disconnected", &XServer::KillClient}}) {
        for (int run = 0; run < 3; ++run) {
            SCOPED_TRACE(std::string(loss.name) + " " + std::to_string(run));
            const fs::path data = Saves(move, std::string(loss.name) + std::to_string(run));
            const fs::path moved = folder_ / "moved.png";
            fs::remove(moved);
            const fs::path script = Write("windowed", "frames 3\n" + move.keys + "screenshot " +
                                                          moved.string() + "\nwait 600\n");
            Start({"--data-dir", data.string(), "--seed", "1", "--renderer", "software", "--script",
                   script.string()},
                  true, x.Name());
            auto deadline = std::chrono::steady_clock::now() + HangLimit;
            Window window = 0;
            while ((!fs::exists(moved) || !(window = x.GameWindow())) &&
                   std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(1ms);
            ASSERT_NE(window, 0u) << Output();
            const auto lost = std::chrono::steady_clock::now();
            (x.*loss.lose)(window);
            int status = 0;
            while (::waitpid(child_, &status, WNOHANG) == 0 &&
                   std::chrono::steady_clock::now() - lost < 10s)
                std::this_thread::sleep_for(1ms);
            const auto took = std::chrono::steady_clock::now() - lost;
            ASSERT_TRUE(WIFEXITED(status)) << "still running 10 s after; " << Output();
            child_ = 0;
            EXPECT_EQ(WEXITSTATUS(status), 0) << Output();
            EXPECT_LT(took, 2s) << Output();
            EXPECT_NE(Output().find("the window is gone"), std::string::npos) << Output();
            // Closed as a store is closed: its journal copied in and removed.
            EXPECT_FALSE(fs::exists(data / "prefs.sqlite3-wal"));
            // A run in a window also schedules the play reminder.
            nlohmann::json saved = Saved(data);
            saved.erase("Notifications");
            EXPECT_EQ(saved, completed);
            DataFolderLock next(data);
            EXPECT_FALSE(next.HeldElsewhere());
        }
    }
}

}  // namespace
}  // namespace quorvel
