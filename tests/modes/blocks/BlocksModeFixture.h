#pragma once
// The block mode in the main scene, in the headless back end (at the reference size unless a
// test sets another), unlocked, started from a saved state the test writes and played through
// pointer input.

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
#include "modes/blocks/FigureController.h"
#include "modes/blocks/GameController1010.h"
#include "modes/blocks/GameState1010.h"
#include "modes/blocks/play/BlocksPlayer.h"
#include "progress/ProgressTesting.h"
#include "progress/UserProgress.h"
#include "themes/ThemeController.h"

namespace quorvel {

class BlocksModeFixture : public ::testing::Test {
public:
    static constexpr int Size = 10;
    static constexpr const char* Id = "Blocks";
    // Colour indices by cell (x, y); missing cells are empty.
    using Board = std::map<std::pair<int, int>, int>;
    // One slot of a saved tray: figure index (−1 for a used slot), turn and colour.
    struct Figure {
        int index;
        float rotation;
        int color;
    };

protected:
    void SetUp() override {
        RegisterGameTemplates();
        driver.GetEngine().SetSceneBuilder(BuildMainScene);
        // Unlocked, and the carousel starts on it; the first-run hint has been seen.
        PrefStore::Current().SetString("UserProgress",
                                       R"({"purchasedItems":["Blocks"],"currentGameId":"Blocks"})");
        PrefStore::Current().SetInt("Hint.Blocks", 1);
    }

    // The saved board: each brick's colour index plus `base`, 0 for an empty cell.
    static std::vector<int> Flat(const Board& board, int base = 1) {
        std::vector<int> flat(Size * Size, 0);
        for (auto& [cell, color] : board)
            flat[GameState::FieldIndex({cell.first, cell.second}, Size)] = color + base;
        return flat;
    }

    // Writes the mode's saved state (in the current form, colour base 1) before the scene is
    // built.
    void Save(const Board& board, const std::vector<Figure>& tray, int score = 0,
              int topScore = 0) {
        GameState1010 state;
        state.SetField(Flat(board));
        std::vector<int> figures, colors;
        std::vector<float> rotations;
        for (const Figure& f : tray) {
            figures.push_back(f.index);
            rotations.push_back(f.rotation);
            colors.push_back(f.color);
        }
        state.SetFigures(figures);
        state.SetFigureRotations(rotations);
        state.SetFigureIndexes(colors);
        state.SetColorIndexBase(GameController1010::SavedColorIndexBase);
        state.SetScore(topScore);
        state.SetScore(score);
        SaveText(state.ToJson());
    }
    void SaveText(const std::string& text) { PrefStore::Current().SetString(Id, text); }

    // Builds the scene as a fresh start of the program does: the progress record and the theme
    // registry are read again from the store.
    void Build() {
        testing::ResetUserProgress();
        ThemeController::ResetForTests();
        driver.GetEngine().LoadScene();
        driver.Tick();
        ASSERT_TRUE(player.WaitUntilReady());
    }

    GameController1010& Game() { return player.Game(); }
    FigureController& Slot(int i) { return player.Slot(i); }
    GameState1010& State() { return *Game().gameState; }
    // The colour index on a cell, −1 for an empty one.
    int At(int x, int y) {
        NumberedBrick* brick = Game().BrickAt({x, y});
        return brick ? brick->ColorIndex() : -1;
    }
    // The board as colour indices by cell.
    Board Live() {
        Board board;
        for (int x = 0; x < Size; ++x)
            for (int y = 0; y < Size; ++y)
                if (At(x, y) >= 0) board[{x, y}] = At(x, y);
        return board;
    }
    std::unique_ptr<GameState1010> Stored() {
        auto state = std::make_unique<GameState1010>();
        state->ReadJson(PrefStore::Current().GetString(Id));
        return state;
    }
    void DropAndSettle(int slot, GridCoord cell) {
        player.DropOn(slot, cell);
        ASSERT_TRUE(player.WaitUntilReady());
    }

    testing::ScopedProgressStore store;
    HeadlessDriver driver;
    BlocksPlayer player{driver};
};

}  // namespace quorvel
