#pragma once
// The tap-merge mode in the main scene (ModeFixture), unlocked and current, its boards drawn as
// they look.

#include <sstream>
#include <string>
#include <vector>

#include "ModeFixture.h"
#include "modes/tap/GameController_Get11.h"
#include "modes/tap/play/TapPlayer.h"

namespace quorvel {

class TapModeFixture : public testing::ModeFixture<TapPlayer, GameState> {
public:
    static constexpr int Columns = 5;
    static constexpr int Rows = 6;
    static constexpr const char* Id = "Tap";
    // A board drawn as it looks: the top row first, numbers separated by spaces; "?" (only in
    // expectations) is a new brick.
    using Picture = std::vector<std::string>;

protected:
    TapModeFixture() : ModeFixture(Id) {}

    void SetUp() override {
        ModeFixture::SetUp();
        MakeCurrent();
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
        SaveState(state, score, topScore);
    }

    std::vector<int> Numbers() { return Game().FieldNumbers(); }
    void TapAndSettle(int x, int y) {
        player.TapCell({x, y});
        ASSERT_TRUE(player.WaitUntilReady());
    }
};

}  // namespace quorvel
