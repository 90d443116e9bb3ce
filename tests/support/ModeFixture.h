#pragma once
// One mode in the main scene, in the headless back end (at the portrait column's reference size,
// where a layout unit is a pixel, unless a test sets another), started from a saved state the
// test writes and played through its player as a person plays: what the fixtures of every mode
// share. A mode's fixture derives from it with the mode's
// id, its saved record and its player, and adds only what is its own: how its boards are
// written, read and played.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/MainLayout.h"
#include "app/MainScene.h"
#include "app/ModeTable.h"
#include "backends/headless/HeadlessDriver.h"
#include "board/NumberedBrick.h"
#include "engine/PrefStore.h"
#include "engine/Random.h"
#include "progress/GameState.h"
#include "progress/ProgressTesting.h"
#include "progress/UserProgress.h"
#include "themes/ThemeController.h"

namespace quorvel::testing {

template <typename Player, typename Record>
class ModeFixture : public ::testing::Test {
public:
    // Numbers (or colour indices) by cell (x, y); missing cells are empty.
    using Board = std::map<std::pair<int, int>, int>;

protected:
    static constexpr Point2 Window = MainLayout::ReferenceSize(MainLayout::Arrangement::Portrait);

    explicit ModeFixture(std::string id) : id(std::move(id)) {}

    // The mode's first-run hint has been seen: the board stands at its full size, and a test of
    // the hint brings it back.
    void SetUp() override {
        RegisterGameTemplates();
        driver.GetEngine().SetSceneBuilder(BuildMainScene);
        SeeHint();
    }

    // The mode current in the carousel and, unless `bought` is false, bought: as a player who
    // chose it left it.
    void MakeCurrent(bool bought = true) {
        UserProgress& progress = UserProgress::Current();
        if (bought && !progress.IsItemPurchased(id)) progress.OnItemPurchased(id);
        progress.SetCurrentGameId(id);
    }
    // Where the mode's first-run hint is marked as seen.
    std::string HintKey() const { return "Hint." + id; }
    void SeeHint() { PrefStore::Current().SetInt(HintKey(), 1); }

    // The saved field of a board of `size` cells: each cell's value plus `offset`, 0 for an
    // empty cell.
    static std::vector<int> Field(const Board& board, GridCoord size, int offset = 0) {
        std::vector<int> field(static_cast<size_t>(size.x * size.y), 0);
        for (auto& [cell, value] : board)
            field[GameState::FieldIndex({cell.first, cell.second}, size.y)] = value + offset;
        return field;
    }
    // Writes the mode's saved state, with these scores, before the scene is built.
    void SaveState(Record& state, int score, int topScore) {
        state.SetScore(topScore);
        state.SetScore(score);
        SaveText(state.ToJson());
    }
    void SaveText(const std::string& text) { PrefStore::Current().SetString(id, text); }

    // Builds the scene as a fresh start of the program does: the progress record and the theme
    // registry are read again from the store.
    void Build() {
        ResetUserProgress();
        ThemeController::ResetForTests();
        driver.GetEngine().LoadScene();
        driver.Tick();
    }

    auto& Game() { return player.Game(); }
    Record& State() { return *Game().gameState; }
    // The number on a cell, 0 for an empty one (for the modes of numbered bricks).
    int At(int x, int y) {
        NumberedBrick* brick = Game().BrickAt({x, y});
        return brick ? brick->Number() : 0;
    }
    // The state as stored now.
    std::unique_ptr<Record> Stored() {
        auto state = std::make_unique<Record>();
        state->ReadJson(PrefStore::Current().GetString(id));
        return state;
    }

    // What the mode had stored of a move when the run ended, and what it stored as it ended.
    struct RunEnd {
        std::string before;
        std::string after;
    };
    // A fresh start on the saves `arrange` writes, then `move`; the run ends `frames` frames
    // after it, or, for frames < 0, once the move's consequences have all played: by `end`,
    // which carries the move in flight to its end as every end of the game does unless a test
    // ends it otherwise. Seeded alike every time.
    RunEnd EndRunAfter(const std::function<void()>& arrange, const std::function<void()>& move,
                       int frames, const std::function<void()>& end = FinishMoveInFlight) {
        arrange();
        Random::Seed(1);
        Build();
        move();
        if (frames < 0) {
            EXPECT_TRUE(player.WaitUntilReady());
        }
        if (frames > 0) driver.RunFrames(frames);
        RunEnd ended{PrefStore::Current().GetString(id), ""};
        end();
        ended.after = PrefStore::Current().GetString(id);
        return ended;
    }

    const std::string id;
    ScopedProgressStore store;
    HeadlessDriver driver{Window};
    Player player{driver};
};

}  // namespace quorvel::testing
