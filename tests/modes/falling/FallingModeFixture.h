#pragma once
// The falling-brick mode in the main scene, in the headless back end (at the reference size
// unless a test asks for another), unlocked and current, started from a saved state the test
// writes, and played through its input sources: taps and drags on the column strips, keys, and
// the swipe area.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/MainScene.h"
#include "app/ModeTable.h"
#include "backends/headless/HeadlessDriver.h"
#include "board/NumberedBrick.h"
#include "engine/PrefStore.h"
#include "engine/Scene.h"
#include "modes/falling/GameController_2048Bricks.h"
#include "modes/falling/GameState2048Bricks.h"
#include "modes/falling/play/FallingPlayer.h"
#include "progress/ProgressTesting.h"
#include "progress/UserProgress.h"
#include "themes/ThemeController.h"

namespace quorvel {

class FallingModeFixture : public ::testing::Test {
public:
    static constexpr int Columns = 5;
    static constexpr int Rows = 7;
    static constexpr const char* Id = "Falling";
    static constexpr const char* HintKey = "Hint.Falling";
    // Numbers by cell (x, y); missing cells are empty.
    using Board = std::map<std::pair<int, int>, int>;

protected:
    void SetUp() override { RegisterGameTemplates(); }

    static std::vector<int> Flat(const Board& board) {
        std::vector<int> flat(Columns * Rows, 0);
        for (auto& [cell, number] : board)
            flat[GameState::FieldIndex({cell.first, cell.second}, Rows)] = number;
        return flat;
    }

    // The mode current and bought, as a player who unlocked it left it; its first-run hint
    // has been seen.
    void Unlock(bool unlocked = true) {
        PrefStore::Current().SetInt(HintKey, 1);
        PrefStore::Current().SetString("UserProgress", std::string(R"({"purchasedItems":[)") +
                                                           (unlocked ? "\"Falling\"" : "") +
                                                           R"(],"currentGameId":"Falling"})");
    }
    // Writes the mode's saved state before the scene is built; the board holds the current
    // brick too.
    void Save(const Board& board, GridCoord current, int next, int score = 0, int topScore = 0) {
        GameState2048Bricks state;
        state.SetField(Flat(board));
        state.SetCurrentBrick(current);
        state.SetNextBrick(next);
        state.SetScore(topScore);
        state.SetScore(score);
        PrefStore::Current().SetString(Id, state.ToJson());
    }
    // Builds the scene as a fresh start of the program does: the progress record and the theme
    // registry are read again from the store.
    void Build(Point2 screen = {1080, 1920}) {
        testing::ResetUserProgress();
        ThemeController::ResetForTests();
        // One engine at a time: the old one goes before the new one becomes current.
        player.reset();
        driver.reset();
        driver = std::make_unique<HeadlessDriver>(screen);
        player = std::make_unique<FallingPlayer>(*driver);
        driver->GetEngine().SetSceneBuilder(BuildMainScene);
        driver->GetEngine().LoadScene();
        driver->Tick();
    }
    void Play(const Board& board, GridCoord current, int next, Point2 screen = {1080, 1920}) {
        Unlock();
        Save(board, current, next);
        Build(screen);
    }

    GameController_2048Bricks& Game() { return player->Game(); }
    GameState2048Bricks& State() { return *Game().gameState; }
    int At(int x, int y) {
        NumberedBrick* brick = Game().BrickAt({x, y});
        return brick ? brick->Number() : 0;
    }
    GridCoord Current() { return Game().currentBrick; }
    // The state as stored now.
    std::unique_ptr<GameState2048Bricks> Stored() {
        auto state = std::make_unique<GameState2048Bricks>();
        state->ReadJson(PrefStore::Current().GetString(Id));
        return state;
    }
    bool Busy() { return driver->GetEngine().IsBusy(); }
    // Until the landed brick has merged and settled and the next one is under control, or the
    // game is over.
    void Settle() { ASSERT_TRUE(player->WaitUntilReady()); }

    testing::ScopedProgressStore store;
    std::unique_ptr<HeadlessDriver> driver;
    std::unique_ptr<FallingPlayer> player;
};

}  // namespace quorvel
