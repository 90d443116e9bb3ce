#pragma once
// The tap-merge mode in the main scene, in the headless back end at the reference size (one
// pixel per layout unit), unlocked and current, started from a saved state the test writes,
// and played through pointer input.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/MainScene.h"
#include "app/ModeTable.h"
#include "backends/headless/HeadlessDriver.h"
#include "board/NumberedBrick.h"
#include "engine/PrefStore.h"
#include "modes/tap/GameController_Get11.h"
#include "modes/tap/play/TapPlayer.h"
#include "progress/GameState.h"
#include "progress/ProgressTesting.h"
#include "progress/UserProgress.h"
#include "themes/ThemeController.h"

namespace quorvel {

class TapModeFixture : public ::testing::Test {
public:
    static constexpr int Columns = 5;
    static constexpr int Rows = 6;
    static constexpr const char* Id = "Tap";
    // A board drawn as it looks: the top row first, numbers separated by spaces; "?" (only in
    // expectations) is a new brick.
    using Picture = std::vector<std::string>;

protected:
    void SetUp() override {
        RegisterGameTemplates();
        driver.GetEngine().SetSceneBuilder(BuildMainScene);
        PrefStore::Current().SetString(
            "UserProgress",
            R"({"coins":0,"purchasedItems":["Tap"],"purchaseInProgress":[],"currentGameId":"Tap"})");
    }

    // The number at every cell of a picture, 0 for "?".
    static std::vector<int> Flat(const Picture& rows) {
        std::vector<int> flat(Columns * Rows, 0);
        for (int row = 0; row < Rows; ++row) {
            std::istringstream line(rows.at(static_cast<size_t>(row)));
            for (int x = 0; x < Columns; ++x) {
                std::string token;
                line >> token;
                flat[GameState::FieldIndex({x, Rows - 1 - row}, Rows)] =
                    token == "?" ? 0 : std::stoi(token);
            }
        }
        return flat;
    }
    // The cells a picture marks "?".
    static std::vector<GridCoord> NewCells(const Picture& rows) {
        std::vector<GridCoord> cells;
        const std::vector<int> flat = Flat(rows);
        for (int x = 0; x < Columns; ++x)
            for (int y = 0; y < Rows; ++y)
                if (flat[GameState::FieldIndex({x, y}, Rows)] == 0) cells.push_back({x, y});
        return cells;
    }

    // Writes the mode's saved state before the scene is built.
    void Save(const Picture& rows, int score = 0, int topScore = 0) {
        GameState state;
        state.SetField(Flat(rows));
        state.SetScore(topScore);
        state.SetScore(score);
        PrefStore::Current().SetString(Id, state.ToJson());
    }
    // Builds the scene as a fresh start of the program does: the progress record and the theme
    // registry are read again from the store.
    void Build() {
        testing::ResetUserProgress();
        ThemeController::ResetForTests();
        driver.GetEngine().LoadScene();
        driver.Tick();
    }

    GameController_Get11& Game() { return player.Game(); }
    GameState& State() { return *Game().gameState; }
    int At(int x, int y) {
        NumberedBrick* brick = Game().BrickAt({x, y});
        return brick ? brick->Number() : 0;
    }
    std::vector<int> Numbers() { return Game().FieldNumbers(); }
    // The state as stored now.
    std::unique_ptr<GameState> Stored() {
        auto state = std::make_unique<GameState>();
        state->ReadJson(PrefStore::Current().GetString(Id));
        return state;
    }
    void TapAndSettle(int x, int y) {
        player.TapCell({x, y});
        ASSERT_TRUE(player.WaitUntilReady());
    }

    testing::ScopedProgressStore store;
    HeadlessDriver driver;
    TapPlayer player{driver};
};

}  // namespace quorvel
