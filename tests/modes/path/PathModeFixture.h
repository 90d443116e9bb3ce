#pragma once
// The path mode in the main scene, in the headless back end at the reference size (one pixel per
// layout unit), started from a saved state the test writes, and played through pointer input.
// The square board ("Path") by default; a fixture of the hexagonal board ("PathHex") passes its
// id, and a paid mode is unlocked as a player who bought it.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/MainScene.h"
#include "app/ModeTable.h"
#include "backends/headless/HeadlessDriver.h"
#include "board/NumberedBrick.h"
#include "engine/Animator.h"
#include "engine/PrefStore.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/ViewObject.h"
#include "modes/path/GameController.h"
#include "modes/path/NoPathWarning.h"
#include "modes/path/play/PathPlayer.h"
#include "progress/GameState.h"
#include "progress/ProgressTesting.h"
#include "progress/UserProgress.h"
#include "themes/ThemeController.h"

namespace quorvel {

class PathModeFixture : public ::testing::Test {
public:
    // Numbers by cell (x, y); missing cells are empty.
    using Board = std::map<std::pair<int, int>, int>;

protected:
    explicit PathModeFixture(std::string id = "Path", GridCoord size = {7, 7})
        : id(std::move(id)), size(size) {}

    void SetUp() override {
        RegisterGameTemplates();
        driver.GetEngine().SetSceneBuilder(BuildMainScene);
    }

    std::vector<int> Flat(const Board& board) const {
        std::vector<int> flat(static_cast<size_t>(size.x * size.y), 0);
        for (auto& [cell, number] : board)
            flat[GameState::FieldIndex({cell.first, cell.second}, size.y)] = number;
        return flat;
    }
    // Every cell but the given ones holds a number of 64 or more, no two side neighbours (nor
    // hexagonal ones) equal, so neither the board nor anything that drops on it (1 to 8) can
    // merge with it.
    Board Filled(const std::vector<std::pair<int, int>>& holes) const {
        static const int values[] = {64, 128, 256, 512, 1024, 2048, 4096};
        Board board;
        for (int x = 0; x < size.x; ++x)
            for (int y = 0; y < size.y; ++y) board[{x, y}] = values[(x + 3 * y) % 7];
        for (auto& hole : holes) board.erase(hole);
        return board;
    }

    // Writes the mode's saved state (and the progress record that makes it the current mode)
    // before the scene is built.
    void Save(const Board& board, int score = 0, int topScore = 0) {
        GameState state;
        state.SetField(Flat(board));
        state.SetScore(topScore);
        state.SetScore(score);
        SaveText(state.ToJson());
    }
    void SaveText(const std::string& text) {
        UserProgress& progress = UserProgress::Current();
        progress.SetCurrentGameId(id);
        if (!progress.IsItemPurchased(id)) progress.OnItemPurchased(id);
        PrefStore::Current().SetString(id, text);
    }
    // Builds the scene as a fresh start of the program does: the progress record and the theme
    // registry are read again from the store.
    void Build() {
        testing::ResetUserProgress();
        ThemeController::ResetForTests();
        driver.GetEngine().LoadScene();
        driver.Tick();
    }

    GameController& Game() { return player.Game(); }
    GameState& State() { return *Game().gameState; }
    NumberedBrick* BrickAt(int x, int y) { return Game().BrickAt({x, y}); }
    int At(int x, int y) {
        NumberedBrick* brick = BrickAt(x, y);
        return brick ? brick->Number() : 0;
    }
    int BrickCount() {
        int count = 0;
        for (int n : Game().FieldNumbers()) count += n > 0;
        return count;
    }
    std::vector<int> PreviewNumbers() {
        std::vector<int> numbers;
        for (auto& brick : Game().nextBricks) numbers.push_back(brick ? brick->Number() : 0);
        return numbers;
    }
    void TapCell(int x, int y) { player.Tap({x, y}); }
    void Move(int fromX, int fromY, int toX, int toY) {
        TapCell(fromX, fromY);
        TapCell(toX, toY);
    }
    void MoveAndSettle(int fromX, int fromY, int toX, int toY) {
        Move(fromX, fromY, toX, toY);
        ASSERT_TRUE(player.WaitUntilReady());
    }
    static std::string ClipOf(const ViewObject& object) {
        const Animator* animator = object.GetComponent<Animator>();
        return animator && animator->IsPlaying() ? animator->CurrentClip() : "";
    }
    const Animator& WarningAnimator() {
        return *Game().Object().GetComponentInChildren<NoPathWarning>()->GetComponent<Animator>();
    }
    // The state as stored now.
    std::unique_ptr<GameState> Stored() {
        auto state = std::make_unique<GameState>();
        state->ReadJson(PrefStore::Current().GetString(id));
        return state;
    }

    std::string id;
    GridCoord size;
    testing::ScopedProgressStore store;
    HeadlessDriver driver;
    PathPlayer player{driver};
};

class PathHexModeFixture : public PathModeFixture {
protected:
    PathHexModeFixture() : PathModeFixture("PathHex", {7, 6}) {}
};

}  // namespace quorvel
