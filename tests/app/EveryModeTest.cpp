// One proof for every mode of the carousel (assets/presets.json): seeded play through the
// mode's player, a reload from the real store that brings back exactly what was saved, damaged
// saves that start a new game with one log line, and frames drawn in part exactly as drawn
// whole. A preset without a player in the mode table fails here, so no mode can be forgotten.

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cstring>
#include <random>

#include "ShippedPresets.h"
#include "TestSupport.h"
#include "app/GamePreset.h"
#include "app/MainScene.h"
#include "app/ModeTable.h"
#include "backends/desktop/FontLocator.h"
#include "backends/desktop/SqlitePrefStore.h"
#include "backends/headless/HeadlessDriver.h"
#include "backends/sdl/SdlHandles.h"
#include "backends/sdl/SdlRenderer.h"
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
    void Start(Point2 screen = Engine::ReferenceSize) {
        UserProgress& progress = UserProgress::Current();
        progress.SetCurrentGameId(GetParam().name);
        if (!progress.IsItemPurchased(GetParam().name)) progress.OnItemPurchased(GetParam().name);
        driver = std::make_unique<HeadlessDriver>(screen);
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

// Every frame of a few moves, drawn by the desktop's software renderer only where it changed
// since the frame before, is the frame drawn whole by a second renderer, pixel for pixel; and
// most frames are drawn in part.
TEST_P(EveryMode, FramesDrawnWhereTheyChangedAreTheFramesDrawnWhole) {
    ASSERT_EQ(TTF_Init(), 0);
    FontPtr font(TTF_OpenFont(FindBoldSansFont().c_str(), 32));
    ASSERT_TRUE(font);
    SpriteLibrary sprites;
    ASSERT_EQ(sprites.Load(std::string(QUORVEL_SOURCE_DIR) + "/assets/sprites"), "");
    // The smallest phone: the most frames for the time.
    const int w = 360, h = 640;
    struct Target {
        SurfacePtr surface;
        RendererPtr renderer;
        std::unique_ptr<SdlRenderer> drawer;
    };
    auto target = [&] {
        Target t;
        t.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888));
        t.renderer.reset(SDL_CreateSoftwareRenderer(t.surface.get()));
        t.drawer = std::make_unique<SdlRenderer>(t.renderer.get(), sprites, font.get(),
                                                 t.surface->format->format, t.surface.get());
        return t;
    };
    Target changes = target(), whole = target();
    long frames = 0, inPart = 0, differing = 0;
    DrawList list;
    Start({static_cast<float>(w), static_cast<float>(h)});
    driver->SetFrameRunner([&](double seconds) {
        driver->GetEngine().Tick(seconds);
        driver->GetEngine().BuildDrawList(list);
        changes.drawer->Draw(list);
        whole.drawer->Invalidate();
        whole.drawer->Draw(list);
        SDL_RenderFlush(changes.renderer.get());
        SDL_RenderFlush(whole.renderer.get());
        ++frames;
        long long drawn = 0;
        for (const SDL_Rect& r : changes.drawer->LastDamage())
            drawn += static_cast<long long>(r.w) * r.h;
        inPart += drawn < w * h;
        for (int y = 0; y < h; ++y)
            differing +=
                std::memcmp(
                    static_cast<const Uint8*>(changes.surface->pixels) + y * changes.surface->pitch,
                    static_cast<const Uint8*>(whole.surface->pixels) + y * whole.surface->pitch,
                    static_cast<size_t>(w) * 4) != 0;
    });
    std::mt19937_64 random(5);
    for (int move = 0; move < 4 && !player->IsGameOver(); ++move)
        ASSERT_EQ(player->PlayMove(random), "") << "move " << move;
    driver->SetFrameRunner({});
    EXPECT_EQ(differing, 0) << "rows that differ, over " << frames << " frames";
    EXPECT_GT(inPart, frames / 2) << frames << " frames";
    changes = {};
    whole = {};
    font.reset();
    TTF_Quit();
}

INSTANTIATE_TEST_SUITE_P(Presets, EveryMode, ::testing::ValuesIn(ShippedPresets()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace quorvel
