#pragma once
// The dice mode in the main scene, in the headless back end at the reference size (one pixel per
// layout unit), started from a saved state the test writes, and played through pointer input.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/MainScene.h"
#include "app/ModeTable.h"
#include "backends/headless/HeadlessDriver.h"
#include "board/NumberedBrick.h"
#include "engine/Button.h"
#include "engine/PrefStore.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "modes/dice/GameController_Merged.h"
#include "modes/dice/GameStateMerged.h"
#include "modes/dice/MergedBrick.h"
#include "modes/dice/NextBrickController.h"
#include "modes/dice/play/DicePlayer.h"
#include "progress/ProgressTesting.h"
#include "progress/UserProgress.h"
#include "themes/ThemeController.h"

namespace quorvel {

class MergedModeFixture : public ::testing::Test {
public:
    static constexpr int Size = 5;
    // Numbers by cell (x, y); missing cells are empty.
    using Board = std::map<std::pair<int, int>, int>;

protected:
    void SetUp() override {
        RegisterGameTemplates();
        driver.GetEngine().SetSceneBuilder(BuildMainScene);
    }

    static std::vector<int> Flat(const Board& board) {
        std::vector<int> flat(Size * Size, 0);
        for (auto& [cell, number] : board)
            flat[GameState::FieldIndex({cell.first, cell.second}, Size)] = number;
        return flat;
    }
    // A full board on which no two side neighbours are equal, so nothing merges.
    static Board Patterned() {
        Board board;
        for (int x = 0; x < Size; ++x)
            for (int y = 0; y < Size; ++y) board[{x, y}] = (x + 2 * y) % 6 + 1;
        return board;
    }

    // Writes the mode's saved state before the scene is built.
    void Save(const Board& board, const std::vector<int>& tray, int score = 0, int topScore = 0) {
        GameStateMerged state;
        state.SetField(Flat(board));
        state.SetNextBricks(tray);
        state.SetScore(topScore);
        state.SetScore(score);
        PrefStore::Current().SetString("Merged", state.ToJson());
    }
    // Builds the scene as a fresh start of the program does: the progress record and the theme
    // registry are read again from the store.
    void Build() {
        testing::ResetUserProgress();
        ThemeController::ResetForTests();
        driver.GetEngine().LoadScene();
        driver.Tick();
    }

    GameController_Merged& Game() { return player.Game(); }
    NextBrickController& Tray() { return player.Tray(); }
    GameStateMerged& State() { return *Game().gameState; }
    int At(int x, int y) {
        NumberedBrick* die = Game().BrickAt({x, y});
        return die ? die->Number() : 0;
    }
    std::vector<int> TrayNumbers() {
        std::vector<int> numbers;
        for (auto& die : Tray().bricks)
            numbers.push_back(dynamic_cast<NumberedBrick&>(*die).Number());
        return numbers;
    }
    // The state as stored now.
    std::unique_ptr<GameStateMerged> Stored() {
        auto state = std::make_unique<GameStateMerged>();
        state->ReadJson(PrefStore::Current().GetString("Merged"));
        return state;
    }
    void DropAndSettle(int x, int y) {
        player.DropOn({x, y});
        ASSERT_TRUE(player.WaitUntilReady());
    }

    testing::ScopedProgressStore store;
    HeadlessDriver driver;
    DicePlayer player{driver};
};

}  // namespace quorvel
