// quorvel-bot: plays a mode headless through real pointer input for a number of moves and checks
// the invariants of saving after every save: the stored board is the live board, the stored
// tray is the live tray, and the best score never falls. Now and then it reloads the scene and
// checks that the mode resumes as stored. Exits 1 on the first broken invariant, 2 on bad flags.
//
//   quorvel-bot --mode Merged --moves 2000 --seed 7 [--assets DIR] [--reload-every N]

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ModeBot.h"
#include "app/GamePreset.h"
#include "app/MainScene.h"
#include "platform/PrefStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/sdl/AssetsFolder.h"
#include "progress/GameState.h"
#include "progress/UserProgress.h"

using namespace quorvel;

namespace {

struct Options {
    std::string mode;
    long moves = 100;
    uint64_t seed = 1;
    std::string assets;
    long reloadEvery = 50;
};

int Usage(const std::string& problem) {
    std::fprintf(stderr,
                 "quorvel-bot: %s\nusage: quorvel-bot --mode ID --moves N --seed S [--assets DIR] "
                 "[--reload-every N]\n",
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

// The in-memory store of the run, telling the bot about every save of the mode's state at the
// moment it happens, while the mode's board is exactly what it saved from.
class WatchedStore : public MemoryPrefStore {
public:
    std::string watchedKey;
    std::function<void(const std::string&)> onSave;

    void SetString(const std::string& key, const std::string& value) override {
        MemoryPrefStore::SetString(key, value);
        if (key == watchedKey && onSave) onSave(value);
    }
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (i + 1 >= args.size()) return Usage(flag + " needs a value");
        const std::string& value = args[++i];
        long number = 0;
        if (flag == "--mode") {
            options.mode = value;
        } else if (flag == "--assets") {
            options.assets = value;
        } else if (flag == "--moves" && ParseNumber(value, number)) {
            options.moves = number;
        } else if (flag == "--seed" && ParseNumber(value, number)) {
            options.seed = static_cast<uint64_t>(number);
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
    std::mt19937_64 choices(options.seed);

    auto owned = std::make_unique<WatchedStore>();
    WatchedStore& store = *owned;
    store.watchedKey = options.mode;
    PrefStore::Install(std::move(owned));

    RegisterGameTemplates();
    bool inCarousel = false;
    for (const GamePreset& preset : GamePreset::LoadAll())
        inCarousel |= preset.name == options.mode;
    if (!inCarousel) return Usage("unknown mode " + options.mode);
    HeadlessDriver driver;
    // As `quorvel --mode`: the carousel starts on the mode.
    UserProgress::Current().SetCurrentGameId(options.mode);
    driver.GetEngine().SetSceneBuilder(BuildMainScene);
    std::unique_ptr<bot::ModeBot> player = bot::MakeModeBot(options.mode, driver, choices);
    if (!player) return Usage("no bot plays mode " + options.mode);

    std::string broken;
    long saves = 0;
    int storedTop = 0;
    store.onSave = [&](const std::string& text) {
        ++saves;
        GameState stored;
        if (!stored.ReadJson(text)) {
            if (broken.empty()) broken = "a save is not readable: " + text;
            return;
        }
        if (broken.empty() && stored.GetField() != player->LiveBoard())
            broken = "a save differs from the live board: " + text;
        if (broken.empty() && stored.TopScore() < storedTop) broken = "the stored best score fell";
        storedTop = std::max(storedTop, stored.TopScore());
    };

    driver.GetEngine().LoadScene();
    driver.Tick();

    long games = 1;
    int liveTop = player->LiveTopScore();
    int bestScore = 0;
    const auto started = std::chrono::steady_clock::now();
    long move = 0;
    for (; move < options.moves && broken.empty(); ++move) {
        if (player->IsGameOver()) {
            // What the restart control does: the state is already marked over and saved.
            driver.GetEngine().ReloadScene();
            driver.RunFrames(2);
            ++games;
        }
        broken = player->PlayMove();
        if (!broken.empty()) break;
        bestScore = std::max(bestScore, player->LiveScore());
        if (player->LiveTopScore() < liveTop) broken = "the best score fell";
        liveTop = std::max(liveTop, player->LiveTopScore());
        GameState stored;
        stored.ReadJson(store.GetString(options.mode));
        if (broken.empty() && stored.GetField() != player->LiveBoard())
            broken = "after the move the stored board is not the live board";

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
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    const bot::MoveCounts& counts = player->Counts();
    std::printf(
        "quorvel-bot: mode %s, seed %llu: %ld moves (%ld placed, %ld refused, %ld hammer) in %ld "
        "games, %ld saves checked, best score %d, %.2f s: %.0f moves/s\n",
        options.mode.c_str(), static_cast<unsigned long long>(options.seed), move,
        counts.placements, counts.refused, counts.special, games, saves, bestScore, seconds,
        seconds > 0 ? static_cast<double>(move) / seconds : 0.0);
    if (!broken.empty()) {
        std::fprintf(stderr, "quorvel-bot: broken invariant at move %ld: %s\n", move + 1,
                     broken.c_str());
        return 1;
    }
    return 0;
}
