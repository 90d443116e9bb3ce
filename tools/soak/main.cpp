// quorvel-soak: kills the bot at random moments while it plays on a real store, and checks after
// every kill what a player would find at the next start: the store opens, no record is
// unreadable, and every mode's record is the last save that returned, or the one that was being
// written when the kill came. A record older than the last returned save is a lost move. The bot
// takes moves back now and then; the next start finishes a take-back the kill cut short, and
// after that the balance, the mode's record and its earlier state are all as they were before
// the take-back or all as they are after it.
// Exits 1 on the first fault, 2 on bad flags.
//
//   quorvel-soak --kills N [--seed S] [--bot PATH] [--assets DIR] [--data-dir DIR]

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/GamePreset.h"
#include "backends/desktop/SqlitePrefStore.h"
#include "backends/sdl/AssetsFolder.h"
#include "board/TakeBack.h"
#include "engine/JsonFields.h"
#include "engine/Resources.h"
#include "progress/GameState.h"
#include "progress/ProgressTesting.h"

using namespace quorvel;

namespace {

struct Options {
    long kills = 50;
    uint64_t seed = 1;
    std::string bot;
    std::string assets;
    std::string dataDir;
};

int Usage(const std::string& problem) {
    std::fprintf(stderr,
                 "quorvel-soak: %s\nusage: quorvel-soak --kills N [--seed S] [--bot PATH] "
                 "[--assets DIR] [--data-dir DIR]\n",
                 problem.c_str());
    return 2;
}

// What the bot said of one key's saves; a deletion is the save of "".
struct SaveTrail {
    std::string returned;  // the last save that returned
    std::string inFlight;  // begun and not returned when the bot died
    bool hasReturned = false;
    bool flying = false;
};

// A take-back the bot began and had not seen end when it died.
struct TakeBackTrail {
    std::string key;
    int coinsBefore = 0;
    int coinsAfter = 0;
    std::string restored;
};

// Reads the bot's report lines until it is killed: "saving KEY TEXT" and "saved KEY".
class Reporter {
public:
    std::map<std::string, SaveTrail> trails;
    std::optional<TakeBackTrail> takeBack;
    long saves = 0;
    long takeBacks = 0;

    // A save that returned, seen here or made by the next start.
    void Returned(const std::string& key, const std::string& text) {
        SaveTrail& trail = trails[key];
        trail.returned = text;
        trail.hasReturned = true;
        trail.inFlight.clear();
        trail.flying = false;
        ++saves;
    }

    void Feed(const char* data, size_t size) {
        buffer_.append(data, size);
        for (size_t end; (end = buffer_.find('\n')) != std::string::npos;) {
            Line(buffer_.substr(0, end));
            buffer_.erase(0, end + 1);
        }
    }

private:
    void Line(const std::string& line) {
        if (line.rfind("saving ", 0) == 0) {
            const size_t space = line.find(' ', 7);
            if (space == std::string::npos) return;
            SaveTrail& trail = trails[line.substr(7, space - 7)];
            trail.inFlight = line.substr(space + 1);
            trail.flying = true;
        } else if (line.rfind("deleting ", 0) == 0) {
            SaveTrail& trail = trails[line.substr(9)];
            trail.inFlight.clear();
            trail.flying = true;
        } else if (line.rfind("saved ", 0) == 0 || line.rfind("deleted ", 0) == 0) {
            const std::string key = line.substr(line.find(' ') + 1);
            Returned(key, trails[key].inFlight);
        } else if (line.rfind("takeback ", 0) == 0) {
            // takeback KEY BEFORE AFTER TEXT
            TakeBackTrail trail;
            char key[256] = {};
            int used = 0;
            if (std::sscanf(line.c_str(), "takeback %255s %d %d %n", key, &trail.coinsBefore,
                            &trail.coinsAfter, &used) < 3)
                return;
            trail.key = key;
            trail.restored = line.substr(static_cast<size_t>(used));
            takeBack = trail;
        } else if (line.rfind("tookback ", 0) == 0) {
            takeBack.reset();
            ++takeBacks;
        }
    }
    std::string buffer_;
};

// The store the next start finds; what it writes (finishing a take-back) counts as saves that
// returned.
class RecordingStore : public PrefStore {
public:
    RecordingStore(std::unique_ptr<PrefStore> inner, Reporter& reporter)
        : inner_(std::move(inner)), reporter_(reporter) {}
    std::string GetString(const std::string& key, const std::string& defaultValue = "") override {
        return inner_->GetString(key, defaultValue);
    }
    int GetInt(const std::string& key, int defaultValue = 0) override {
        return inner_->GetInt(key, defaultValue);
    }
    void SetString(const std::string& key, const std::string& value) override {
        inner_->SetString(key, value);
        if (key != "UserProgress") reporter_.Returned(key, value);
    }
    void SetInt(const std::string& key, int value) override { inner_->SetInt(key, value); }
    bool HasKey(const std::string& key) override { return inner_->HasKey(key); }
    void DeleteKey(const std::string& key) override {
        inner_->DeleteKey(key);
        reporter_.Returned(key, "");
    }
    std::vector<std::string> Keys() override { return inner_->Keys(); }
    bool ReplaceAll(const std::map<std::string, Value>& values) override {
        const std::vector<std::string> before = inner_->Keys();
        if (!inner_->ReplaceAll(values)) return false;
        for (const std::string& key : before)
            if (!values.count(key)) reporter_.Returned(key, "");
        for (const auto& [key, value] : values)
            if (const auto* text = std::get_if<std::string>(&value); text && key != "UserProgress")
                reporter_.Returned(key, *text);
        return true;
    }

private:
    std::unique_ptr<PrefStore> inner_;
    Reporter& reporter_;
};

// Starts the bot on the folder, lets it play for `millis`, kills it, and collects its report.
bool PlayAndKill(const Options& options, const std::string& mode, uint64_t seed, int millis,
                 Reporter& reporter, int& exitStatus) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        dup2(fds[1], STDOUT_FILENO);
        // Its log lines would bury the soak's own; they are kept for a run that ends by itself.
        const std::string log = options.dataDir + "/bot.log";
        if (int file = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644); file >= 0)
            dup2(file, STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        const std::string seedText = std::to_string(seed);
        std::vector<std::string> args = {options.bot,
                                         "--mode",
                                         mode,
                                         "--moves",
                                         "100000",
                                         "--seed",
                                         seedText,
                                         "--data-dir",
                                         options.dataDir,
                                         "--report-saves",
                                         "--reload-every",
                                         "7",
                                         "--take-back-every",
                                         "3"};
        if (!options.assets.empty()) {
            args.push_back("--assets");
            args.push_back(options.assets);
        }
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(options.bot.c_str(), argv.data());
        _exit(127);
    }
    close(fds[1]);
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
    char data[65536];
    bool killed = false;
    exitStatus = -1;
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        if (!killed && now >= deadline) {
            kill(child, SIGKILL);
            killed = true;
        }
        pollfd fd{fds[0], POLLIN, 0};
        const int wait =
            killed ? 100
                   : static_cast<int>(
                         std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now)
                             .count());
        poll(&fd, 1, std::max(wait, 0));
        ssize_t got = read(fds[0], data, sizeof data);
        if (got > 0) {
            reporter.Feed(data, static_cast<size_t>(got));
            continue;
        }
        if (got == 0) break;  // the bot's end of the pipe is closed: it is gone
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // -1: killed as planned; otherwise how the bot ended by itself.
    if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL))
        exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() % 2 != 0) return Usage(args.back() + " needs a value");
    for (size_t i = 0; i < args.size(); i += 2) {
        const std::string& flag = args[i];
        const std::string& value = args[i + 1];
        if (flag == "--kills") {
            options.kills = std::atol(value.c_str());
        } else if (flag == "--seed") {
            options.seed = std::strtoull(value.c_str(), nullptr, 10);
        } else if (flag == "--bot") {
            options.bot = value;
        } else if (flag == "--assets") {
            options.assets = value;
        } else if (flag == "--data-dir") {
            options.dataDir = value;
        } else {
            return Usage("bad flag " + flag);
        }
    }
    if (options.kills <= 0) return Usage("--kills must be positive");
    if (options.bot.empty())
        options.bot = (std::filesystem::path(argv[0]).parent_path() / "quorvel-bot").string();
    AssetsFolderResult assets = FindAssetsFolder(options.assets);
    if (!assets.error.empty()) return Usage(assets.error);
    Resources::SetAssetsDirectory(assets.folder);
    std::vector<std::string> modes;
    for (const GamePreset& preset : GamePreset::LoadAll()) modes.push_back(preset.name);

    std::filesystem::path temporary;
    if (options.dataDir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-soak-XXXXXX");
        if (!mkdtemp(pattern.data())) return Usage("cannot make a temporary data folder");
        temporary = pattern;
        options.dataDir = pattern;
    }

    std::mt19937_64 random(options.seed);
    Reporter reporter;
    long lost = 0, inFlightKept = 0, finishedRuns = 0, takeBacksCut = 0;
    std::string fault;
    for (long kill = 0; kill < options.kills && fault.empty(); ++kill) {
        const std::string& mode = modes[random() % modes.size()];
        const int millis = 30 + static_cast<int>(random() % 700);
        // A new run starts each mode's trail afresh: the bot's first save rewrites it.
        int status = -1;
        if (!PlayAndKill(options, mode, options.seed + static_cast<uint64_t>(kill), millis,
                         reporter, status)) {
            fault = "could not start " + options.bot;
            break;
        }
        if (status > 0) {
            std::ifstream log(options.dataDir + "/bot.log");
            std::string text((std::istreambuf_iterator<char>(log)),
                             std::istreambuf_iterator<char>());
            fault = "the bot playing " + mode + " ended by itself with status " +
                    std::to_string(status) + ":\n" +
                    text.substr(text.size() > 2000 ? text.size() - 2000 : 0);
            break;
        }
        if (status == 0) ++finishedRuns;

        // What the next start finds, once it has finished a take-back cut short.
        std::unique_ptr<PrefStore> read = SqlitePrefStore::ReadStored(options.dataDir);
        if (!read) {
            fault = "the store does not open after kill " + std::to_string(kill + 1);
            break;
        }
        auto recording = std::make_unique<RecordingStore>(std::move(read), reporter);
        RecordingStore* stored = recording.get();
        testing::ScopedProgressStore start(std::move(recording));
        take_back::FinishInterrupted();
        if (reporter.takeBack) {
            const TakeBackTrail& trail = *reporter.takeBack;
            const bool kept = stored->HasKey(take_back::EarlierKey(trail.key));
            OrderedJson record = ParseJson(stored->GetString("UserProgress", "{}"));
            int coins = -1;
            if (record.is_object()) ReadJsonMember(record, "coins", coins);
            const bool before = coins == trail.coinsBefore && kept &&
                                stored->GetString(trail.key) != trail.restored;
            const bool after = coins == trail.coinsAfter && !kept &&
                               stored->GetString(trail.key) == trail.restored;
            if (!before && !after) {
                fault = "after kill " + std::to_string(kill + 1) + " a take-back of " + trail.key +
                        " is half made: " + std::to_string(coins) + " coins (" +
                        std::to_string(trail.coinsBefore) + " before, " +
                        std::to_string(trail.coinsAfter) + " after), earlier state " +
                        (kept ? "kept" : "gone");
                break;
            }
            ++takeBacksCut;
            reporter.takeBack.reset();
        }
        if (GameState record; !record.ReadJson(stored->GetString("UserProgress", "{}"))) {
            fault = "after kill " + std::to_string(kill + 1) + " the progress record is unreadable";
            break;
        }
        for (auto& [key, trail] : reporter.trails) {
            const std::string text = stored->GetString(key);
            GameState state;
            const bool deleted =
                !stored->HasKey(key) && trail.hasReturned && trail.returned.empty();
            if (!deleted && !state.ReadJson(text)) {
                fault = "after kill " + std::to_string(kill + 1) + " the record " + key +
                        " is unreadable: " + text;
                break;
            }
            if (trail.flying && text == trail.inFlight) {
                ++inFlightKept;
                trail.returned = trail.inFlight;
            } else if (trail.hasReturned && text != trail.returned) {
                ++lost;
                fault = "after kill " + std::to_string(kill + 1) + " the record " + key +
                        " is not the last save that returned:\n  stored   " + text +
                        "\n  returned " + trail.returned;
                break;
            }
            trail.inFlight.clear();
            trail.flying = false;
        }
    }
    std::printf(
        "quorvel-soak: %ld kills, %ld saves seen, %ld moves lost, %ld saves in flight kept, "
        "%ld runs ended by themselves, %ld take-backs made, %ld cut short by a kill\n",
        options.kills, reporter.saves, lost, inFlightKept, finishedRuns, reporter.takeBacks,
        takeBacksCut);
    if (!fault.empty()) {
        // The store as the fault left it, to play the failing run again on it.
        std::fprintf(stderr, "quorvel-soak: %s\nquorvel-soak: the data folder is kept: %s\n",
                     fault.c_str(), options.dataDir.c_str());
        return 1;
    }
    if (!temporary.empty()) std::filesystem::remove_all(temporary);
    return 0;
}
