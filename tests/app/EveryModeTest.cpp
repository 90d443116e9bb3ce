// One proof for every mode of the carousel (assets/presets.json): seeded play through the
// mode's player, a reload from the real store that brings back exactly what was saved, and
// damaged saves that start a new game with one log line. A preset without a player in the mode
// table fails here, so no mode can be forgotten.

#include <gtest/gtest.h>

#include <random>

#include "ShippedPresets.h"
#include "TestSupport.h"
#include "app/GamePreset.h"
#include "app/MainScene.h"
#include "app/ModeTable.h"
#include "backends/desktop/SqlitePrefStore.h"
#include "backends/headless/HeadlessDriver.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Random.h"
#include "engine/ReducedMotion.h"
#include "engine/Scene.h"
#include "players/PlayerTable.h"
#include "progress/ProgressTesting.h"
#include "progress/UserProgress.h"
#include "themes/ThemeController.h"

namespace quorvel {
namespace {

using testing::Preset;
using testing::ShippedPresets;

class EveryMode : public ::testing::TestWithParam<Preset> {
protected:
    void SetUp() override {
        RegisterGameTemplates();
        mode = FindMode(GetParam().gameTemplate);
        ASSERT_NE(mode, nullptr) << "no player for " << GetParam().name;
        OpenStore();
    }
    void TearDown() override {
        driver.reset();
        PrefStore::Install(nullptr);
    }

    // The real store on the test's folder, read afresh as a new start of the game does.
    void OpenStore() {
        driver.reset();
        PrefStore::Install(nullptr);
        PrefStore::Install(std::make_unique<SqlitePrefStore>(folder.Path()));
        testing::ResetUserProgress();
        ThemeController::ResetForTests();
    }
    // The main scene on the mode, unlocked as a paying player has it.
    void Start() {
        UserProgress& progress = UserProgress::Current();
        progress.SetCurrentGameId(GetParam().name);
        if (!progress.IsItemPurchased(GetParam().name)) progress.OnItemPurchased(GetParam().name);
        driver = std::make_unique<HeadlessDriver>();
        driver->GetEngine().SetSceneBuilder(BuildMainScene);
        driver->GetEngine().LoadScene();
        driver->RunFrames(2);
        player = MakePlayer(*mode, *driver);
    }
    std::shared_ptr<GameState> LiveState() {
        return UserProgress::Current().GetGameState<GameState>(GetParam().name);
    }

    const ModeRegistration* mode = nullptr;
    testing::TempFolder folder;
    std::unique_ptr<HeadlessDriver> driver;
    std::unique_ptr<ModePlayer> player;
};

TEST_P(EveryMode, SeededPlayIsSavedAndAReloadBringsBackWhatWasSaved) {
    Start();
    std::mt19937_64 random(7);
    // Forty moves at least, then on until a game is running: a finished game starts anew at
    // the next start, which would leave nothing to compare.
    for (int move = 0; move < 40 || player->IsGameOver(); ++move) {
        ASSERT_LT(move, 400) << "every game of the last moves ended at once";
        if (player->IsGameOver()) {
            driver->GetEngine().ReloadScene();
            driver->RunFrames(2);
            continue;
        }
        ASSERT_EQ(player->PlayMove(random), "") << "move " << move;
    }
    ASSERT_TRUE(player->WaitUntilReady());
    const std::string stored = PrefStore::Current().GetString(GetParam().name);
    ASSERT_EQ(player->CompareWithStored(stored), "");
    const std::vector<int> board = player->LiveBoard();
    const int score = player->LiveScore();
    const int best = player->LiveTopScore();

    OpenStore();
    Start();
    ASSERT_TRUE(player->WaitUntilReady());
    ASSERT_FALSE(player->IsGameOver());
    EXPECT_EQ(player->LiveBoard(), board);
    EXPECT_EQ(player->LiveScore(), score);
    EXPECT_EQ(player->CompareWithStored(stored), "");
    // Every saved member, the mode's own included, comes back as it was stored.
    EXPECT_EQ(LiveState()->ToJson(), stored);
    EXPECT_EQ(player->LiveTopScore(), best);
}

TEST_P(EveryMode, ADamagedSaveStartsANewGameWithOneLogLine) {
    struct Damage {
        std::string text;
        // The record itself cannot be read: the progress store says so, not the mode.
        bool saidByTheMode;
    };
    const Damage damages[] = {
        {"not a record {", false},
        {R"({"score":40,"topScore":90,"field":[1,2,3],"isGameOver":false,"themeId":""})", true},
    };
    for (const auto& [text, saidByTheMode] : damages) {
        SCOPED_TRACE(text);
        OpenStore();
        PrefStore::Current().SetString(GetParam().name, text);
        std::vector<std::string> errors;
        Log::SetSink([&](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
        Start();
        Log::SetSink({});
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors.front());
        // Every mode words it alike, so one search of the log finds them all.
        if (saidByTheMode) {
            EXPECT_EQ(errors[0].rfind(GetParam().name + ": the saved game does not fit", 0), 0u)
                << errors[0];
            EXPECT_TRUE(errors[0].ends_with("; a new game starts")) << errors[0];
        }
        ASSERT_TRUE(LiveState());
        EXPECT_FALSE(LiveState()->IsGameOver());
        EXPECT_EQ(LiveState()->Score(), 0);
        EXPECT_EQ(player->CompareWithStored(PrefStore::Current().GetString(GetParam().name)), "");
    }
}

TEST_P(EveryMode, AFinishedGameStartsAnewWithoutComplaint) {
    Start();
    LiveState()->SetScore(30);
    LiveState()->SetIsGameOver(true);
    UserProgress::Current().SaveGameState(GetParam().name);
    OpenStore();
    std::vector<std::string> errors;
    std::vector<std::string> said;
    Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
        if (level == LogLevel::Info && line.starts_with(GetParam().name + ":"))
            said.emplace_back(line);
    });
    Start();
    Log::SetSink({});
    EXPECT_TRUE(errors.empty()) << errors.front();
    // News, not a fault, and in the words every mode uses.
    EXPECT_EQ(said, std::vector<std::string>{GetParam().name +
                                             ": the saved game is over; a new game starts"});
    EXPECT_FALSE(LiveState()->IsGameOver());
    EXPECT_EQ(LiveState()->Score(), 0);
    EXPECT_EQ(LiveState()->TopScore(), 30);
}

// Reduced motion changes how things get where they go, never a rule nor the order of what
// follows a move: the same seeded game ends on the same save, and never takes longer (fewer
// frames where a mode's motions were longer than a few frames; the path modes' walking legs
// are that short already).
TEST_P(EveryMode, AGamePlaysToTheSameSaveWithAndWithoutReducedMotion) {
    struct Run {
        std::string saved;
        long frames = 0;
    };
    auto play = [&](bool reduced) {
        driver.reset();
        PrefStore::Install(std::make_unique<MemoryPrefStore>());
        testing::ResetUserProgress();
        ThemeController::ResetForTests();
        ReducedMotion::SetIsOn(reduced);
        Random::Seed(11);
        Start();
        std::mt19937_64 random(3);
        for (int move = 0; move < 30; ++move) {
            if (player->IsGameOver()) break;
            EXPECT_EQ(player->PlayMove(random), "") << "move " << move;
        }
        EXPECT_TRUE(player->WaitUntilReady());
        return Run{PrefStore::Current().GetString(GetParam().name), driver->GetEngine().frameCount};
    };
    const Run moving = play(false);
    const Run still = play(true);
    EXPECT_EQ(still.saved, moving.saved);
    EXPECT_LE(still.frames, moving.frames);
    RecordProperty("frames", std::to_string(moving.frames));
    RecordProperty("frames_reduced_motion", std::to_string(still.frames));
}

INSTANTIATE_TEST_SUITE_P(Presets, EveryMode, ::testing::ValuesIn(ShippedPresets()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace quorvel
