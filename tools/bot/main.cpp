// quorvel-bot: plays modes of the main scene headless through real pointer input and checks the
// invariants of saving after every save: the stored board (and the mode's own saved members)
// is what the live mode shows, the score never falls within a game and the best score never
// falls at all. Now and then it reloads the scene and checks that the mode resumes as stored.
// It saves to the real SQLite store, as the game does, and reports how long saves take.
// Exits 1 on the first broken invariant, 2 on bad flags.
//
//   quorvel-bot --mode ID|all [--moves N] [--seed S] [--assets DIR] [--reload-every N]
//               [--data-dir DIR] [--report-saves] [--take-back-every N]
//
// --mode all plays every mode of the carousel in turn; --moves defaults to each mode's count in
// the mode table. The saves go to --data-dir, else QUORVEL_DATA_DIR, else a temporary folder
// made for the run and removed after it: never the player's own saves. --report-saves prints
// "saving KEY TEXT" before and "saved KEY" after every save of a game state ("deleting KEY" and
// "deleted KEY" for a deletion), for the kill soak. --take-back-every N presses the take-back
// control after every Nth move that can be taken back (paying its price, which the bot is given)
// and checks that the saved game is the one from before that move; with --report-saves it
// prints "takeback KEY COINS_BEFORE COINS_AFTER TEXT" before the press and "tookback KEY" after.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/GamePreset.h"
#include "app/MainScene.h"
#include "app/ModeTable.h"
#include "app/TakeBackControls.h"
#include "backends/desktop/DataFolderLock.h"
#include "backends/desktop/SqlitePrefStore.h"
#include "backends/headless/HeadlessDriver.h"
#include "backends/sdl/AssetsFolder.h"
#include "board/TakeBack.h"
#include "engine/PrefStore.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "players/PlayerTable.h"
#include "progress/GameState.h"
#include "progress/UserProgress.h"
#include "shell/TakeBackButton.h"

using namespace quorvel;

namespace {

struct Options {
    std::string mode;
    std::optional<long> moves;
    uint64_t seed = 1;
    std::string assets;
    long reloadEvery = 50;
    std::string dataDir;
    bool reportSaves = false;
    long takeBackEvery = 0;
};

int Usage(const std::string& problem) {
    std::fprintf(stderr,
                 "quorvel-bot: %s\nusage: quorvel-bot --mode ID|all [--moves N] [--seed S] "
                 "[--assets DIR] [--reload-every N]\n",
                 problem.c_str());
    return 2;
}

bool ParseNumber(const std::string& text, long& out) {
    try {
        size_t used = 0;
        long value = std::stol(text, &used);
        if (used != text.size() || value < 0) return false;
        out = value;
        return true;
    } catch (...) {
        return false;
    }
}

// The run's real store, telling the bot about every save of the mode's state at the moment it
// happens, while the mode's board is exactly what it saved from, and timing every save.
class WatchedStore : public PrefStore {
public:
    explicit WatchedStore(const std::filesystem::path& folder)
        : inner_(std::make_unique<SqlitePrefStore>(folder)) {}

    std::string watchedKey;
    std::function<void(const std::string&)> onSave;
    bool reportSaves = false;
    std::vector<double> saveMicroseconds;

    std::string GetString(const std::string& key, const std::string& defaultValue = "") override {
        return inner_->GetString(key, defaultValue);
    }
    int GetInt(const std::string& key, int defaultValue = 0) override {
        return inner_->GetInt(key, defaultValue);
    }
    void SetString(const std::string& key, const std::string& value) override {
        const bool state = key != "UserProgress";
        if (reportSaves && state) {
            std::printf("saving %s %s\n", key.c_str(), value.c_str());
            std::fflush(stdout);
        }
        const auto started = std::chrono::steady_clock::now();
        inner_->SetString(key, value);
        saveMicroseconds.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started)
                .count());
        if (reportSaves && state) {
            std::printf("saved %s\n", key.c_str());
            std::fflush(stdout);
        }
        if (key == watchedKey && onSave) onSave(value);
    }
    void SetInt(const std::string& key, int value) override { inner_->SetInt(key, value); }
    bool HasKey(const std::string& key) override { return inner_->HasKey(key); }
    void DeleteKey(const std::string& key) override {
        if (reportSaves) {
            std::printf("deleting %s\n", key.c_str());
            std::fflush(stdout);
        }
        inner_->DeleteKey(key);
        if (reportSaves) {
            std::printf("deleted %s\n", key.c_str());
            std::fflush(stdout);
        }
    }
    std::vector<std::string> Keys() override { return inner_->Keys(); }
    bool ReplaceAll(const std::map<std::string, Value>& values) override {
        return inner_->ReplaceAll(values);
    }

private:
    std::unique_ptr<PrefStore> inner_;
};

// Median, 99th percentile and largest of the save times, in microseconds.
std::string Latency(std::vector<double> times) {
    if (times.empty()) return "no saves";
    std::sort(times.begin(), times.end());
    auto at = [&](double q) {
        return times[std::min(times.size() - 1, static_cast<size_t>(q * times.size()))];
    };
    char text[128];
    std::snprintf(text, sizeof text, "save median %.0f us, p99 %.0f us, max %.0f us", at(0.5),
                  at(0.99), times.back());
    return text;
}

// Presses the take-back control when the last move can be taken back, paying its price (given
// to the bot first: no coin won), and checks what it wrote.
std::string TakeBack(const std::string& id, HeadlessDriver& driver, ModePlayer& player,
                     const Options& options, bool& takingBack, long& coinsWon, long& takeBacks) {
    driver.RunFrames(1);  // the control takes its look from the frame after the move's end
    ViewObject* control = Scene::Find(main_scene::TakeBack);
    const std::string restored = take_back::Offered(id);
    // A move whose consequences still run (lines that vanish) is not offered yet.
    if (!control || restored.empty() || player.IsGameOver() ||
        control->GetComponent<TakeBackButton>()->Current() == TakeBackButton::Offer::Nothing)
        return "";
    UserProgress& progress = UserProgress::Current();
    progress.AddCoins(take_back::Price());
    coinsWon -= take_back::Price();
    const int coins = progress.Coins() - take_back::Price();
    if (options.reportSaves) {
        std::printf("takeback %s %d %d %s\n", id.c_str(), progress.Coins(), coins,
                    restored.c_str());
        std::fflush(stdout);
    }
    const auto corners = control->GetWorldCorners();
    takingBack = true;
    driver.Tap((corners[0] + corners[2]) * 0.5f);
    takingBack = false;
    driver.RunFrames(2);
    if (options.reportSaves) {
        std::printf("tookback %s\n", id.c_str());
        std::fflush(stdout);
    }
    ++takeBacks;
    const std::string stored = PrefStore::Current().GetString(id);
    if (stored != restored) return "the take-back did not write the state before the move";
    if (progress.Coins() != coins) return "the take-back did not charge its price once";
    if (PrefStore::Current().HasKey(take_back::EarlierKey(id)))
        return "the take-back left the earlier state for another";
    const std::string problem = player.CompareWithStored(stored);
    return problem.empty() ? "" : "after a take-back: " + problem;
}

// Plays `moves` moves of one preset's mode; "" or the first broken invariant.
std::string PlayMode(const GamePreset& preset, const ModeRegistration& mode, long moves,
                     const Options& options, WatchedStore& store) {
    std::mt19937_64 choices(options.seed);
    store.saveMicroseconds.clear();
    HeadlessDriver driver;
    // As `quorvel --mode`: the carousel starts on the mode, which the player has unlocked (a
    // locked mode holds its time and takes no moves).
    UserProgress& progress = UserProgress::Current();
    progress.SetCurrentGameId(preset.name);
    if (preset.price.value > 0 && !progress.IsItemPurchased(preset.name))
        progress.OnItemPurchased(preset.name);
    driver.GetEngine().SetSceneBuilder(BuildMainScene);
    std::unique_ptr<ModePlayer> player = MakePlayer(mode, driver);

    std::string broken;
    long saves = 0;
    int storedTop = 0;
    // While a take-back writes the earlier state, the live board is still the later one.
    bool takingBack = false;
    store.watchedKey = preset.name;
    store.onSave = [&](const std::string& text) {
        ++saves;
        if (takingBack) return;
        GameState stored;
        if (!stored.ReadJson(text)) {
            if (broken.empty()) broken = "a save is not readable: " + text;
            return;
        }
        // A take-back a kill cut short is finished while the scene is built, before there is a
        // board to compare its save with.
        if (broken.empty() && ModePlayer::ShowsAGame()) {
            std::string problem = player->CompareWithStored(text);
            if (!problem.empty()) broken = problem + ": " + text;
        }
        if (broken.empty() && stored.TopScore() < storedTop) broken = "the stored best score fell";
        storedTop = std::max(storedTop, stored.TopScore());
    };

    // What play earns: every rise of the balance (the hammer's charges are not subtracted).
    long coinsWon = 0;
    int balance = UserProgress::Current().Coins();
    Subscription coinWatch = UserProgress::Current().ProgressUpdate().Subscribe([&] {
        const int now = UserProgress::Current().Coins();
        if (now > balance) coinsWon += now - balance;
        balance = now;
    });

    driver.GetEngine().LoadScene();
    driver.Tick();

    long games = 1;
    long takeBacks = 0;
    int liveTop = player->LiveTopScore();
    int liveScore = player->LiveScore();
    int bestScore = 0;
    const auto started = std::chrono::steady_clock::now();
    long move = 0;
    for (; move < moves && broken.empty(); ++move) {
        if (player->IsGameOver()) {
            // What the restart control does: the state is already marked over and saved.
            driver.GetEngine().ReloadScene();
            driver.RunFrames(2);
            liveScore = player->LiveScore();
            ++games;
        }
        broken = player->PlayMove(choices);
        if (!broken.empty()) break;
        bestScore = std::max(bestScore, player->LiveScore());
        if (player->LiveScore() < liveScore) broken = "the score fell within a game";
        if (player->LiveTopScore() < liveTop) broken = "the best score fell";
        liveTop = std::max(liveTop, player->LiveTopScore());
        liveScore = player->LiveScore();
        if (broken.empty()) {
            std::string problem = player->CompareWithStored(store.GetString(preset.name));
            if (!problem.empty()) broken = "after the move: " + problem;
        }

        if (broken.empty() && options.takeBackEvery > 0 && (move + 1) % options.takeBackEvery == 0)
            broken =
                TakeBack(preset.name, driver, *player, options, takingBack, coinsWon, takeBacks);
        liveScore = player->LiveScore();

        if (broken.empty() && options.reloadEvery > 0 && (move + 1) % options.reloadEvery == 0 &&
            !player->IsGameOver()) {
            const std::vector<int> board = player->LiveBoard();
            const int score = player->LiveScore();
            driver.GetEngine().ReloadScene();
            driver.RunFrames(2);
            if (player->LiveBoard() != board || player->LiveScore() != score)
                broken = "a reload did not resume the stored board and score";
        }
    }
    store.onSave = nullptr;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    const ModePlayer::MoveCounts& counts = player->Counts();
    std::fprintf(
        options.reportSaves ? stderr : stdout,
        "quorvel-bot: mode %s, seed %llu: %ld moves (%ld placed, %ld refused, %ld special) in "
        "%ld games, %ld saves checked, %ld taken back, best score %d, %ld coins won, %.2f s: "
        "%.0f moves/s; %s\n",
        preset.name.c_str(), static_cast<unsigned long long>(options.seed), move, counts.placements,
        counts.refused, counts.special, games, saves, takeBacks, bestScore, coinsWon, seconds,
        seconds > 0 ? static_cast<double>(move) / seconds : 0.0,
        Latency(store.saveMicroseconds).c_str());
    if (!broken.empty()) return "move " + std::to_string(move + 1) + ": " + broken;
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--report-saves") {
            options.reportSaves = true;
            continue;
        }
        if (i + 1 >= args.size()) return Usage(flag + " needs a value");
        const std::string& value = args[++i];
        long number = 0;
        if (flag == "--mode") {
            options.mode = value;
        } else if (flag == "--assets") {
            options.assets = value;
        } else if (flag == "--data-dir") {
            options.dataDir = value;
        } else if (flag == "--moves" && ParseNumber(value, number)) {
            options.moves = number;
        } else if (flag == "--seed" && ParseNumber(value, number)) {
            options.seed = static_cast<uint64_t>(number);
        } else if (flag == "--take-back-every" && ParseNumber(value, number)) {
            options.takeBackEvery = number;
        } else if (flag == "--reload-every" && ParseNumber(value, number)) {
            options.reloadEvery = number;
        } else {
            return Usage("bad flag or value: " + flag + " " + value);
        }
    }
    if (options.mode.empty()) return Usage("--mode is required");

    AssetsFolderResult assets = FindAssetsFolder(options.assets);
    if (!assets.error.empty()) return Usage(assets.error);
    Resources::SetAssetsDirectory(assets.folder);
    Random::Seed(options.seed);

    RegisterGameTemplates();
    std::filesystem::path folder = options.dataDir;
    if (folder.empty())
        if (const char* env = std::getenv("QUORVEL_DATA_DIR"); env && *env) folder = env;
    std::filesystem::path temporary;
    if (folder.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-bot-XXXXXX");
        if (!mkdtemp(pattern.data())) return Usage("cannot make a temporary data folder");
        temporary = folder = pattern;
    }
    std::filesystem::create_directories(folder);
    DataFolderLock lock(folder);
    if (lock.HeldElsewhere()) return Usage("another run holds the data folder " + folder.string());
    auto owned = std::make_unique<WatchedStore>(folder);
    WatchedStore& store = *owned;
    store.reportSaves = options.reportSaves;
    PrefStore::Install(std::move(owned));
    // Removes the run's own folder however the run ends (after the store is closed).
    struct Cleanup {
        std::filesystem::path folder;
        ~Cleanup() {
            PrefStore::Install(nullptr);
            std::error_code ignored;
            if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
        }
    } cleanup{temporary};

    std::vector<GamePreset> chosen;
    for (const GamePreset& preset : GamePreset::LoadAll())
        if (options.mode == "all" || preset.name == options.mode) chosen.push_back(preset);
    if (chosen.empty()) return Usage("unknown mode " + options.mode);

    for (const GamePreset& preset : chosen) {
        const ModeRegistration* mode = FindMode(preset.gameTemplate);
        if (!mode) {
            std::fprintf(stderr, "quorvel-bot: no player for mode %s (template %s)\n",
                         preset.name.c_str(), preset.gameTemplate.c_str());
            return 1;
        }
        std::string broken =
            PlayMode(preset, *mode, options.moves.value_or(mode->botMoves), options, store);
        if (!broken.empty()) {
            std::fprintf(stderr, "quorvel-bot: mode %s: broken invariant at %s\n",
                         preset.name.c_str(), broken.c_str());
            return 1;
        }
    }
    return 0;
}
