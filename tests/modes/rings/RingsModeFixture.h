#pragma once
// The rings mode in the main scene (ModeFixture), unlocked and current, its boards written as
// ring states by cell. A test may play on a copy of the assets it changes first (a larger board,
// a theme with too few ring colours).

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ModeFixture.h"
#include "TestSupport.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ViewObject.h"
#include "modes/rings/GameController_Rings.h"
#include "modes/rings/GameStateRings.h"
#include "modes/rings/NextRingController.h"
#include "modes/rings/Ring.h"
#include "modes/rings/RingsController.h"
#include "modes/rings/play/RingsPlayer.h"

namespace quorvel {

inline constexpr int E = RingsController::emptyColor;
// Colour indices by name, for boards that read.
inline constexpr int Red = 0, Yellow = 1, Blue = 2, Green = 3, Violet = 4, Orange = 5;

class RingsModeFixture : public testing::ModeFixture<RingsPlayer, GameStateRings> {
public:
    static constexpr const char* Id = "Rings";
    // Ring states by cell (x, y); missing cells are empty.
    using Board = std::map<std::pair<int, int>, RingStates>;

protected:
    RingsModeFixture() : ModeFixture(Id) {}

    void SetUp() override {
        ModeFixture::SetUp();
        MakeCurrent();
    }
    void TearDown() override {
        if (!assets.empty()) std::filesystem::remove_all(assets);
    }

    // Plays on a copy of the assets that `change` edits; the templates are registered anew.
    void UseAssets(const std::function<void(const std::filesystem::path&)>& change) {
        assets = std::filesystem::temp_directory_path() /
                 ("quorvel-rings-" + std::to_string(::getpid()) + "-" +
                  SafeName(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(assets);
        std::filesystem::copy(QUORVEL_SOURCE_DIR "/assets", assets,
                              std::filesystem::copy_options::recursive);
        change(assets);
        Resources::SetAssetsDirectory(assets);
        Resources::ClearCache();
        Resources::ClearTemplates();
        RegisterGameTemplates();
    }
    // A parameterised test's name holds a slash.
    static std::string SafeName(std::string name) {
        std::replace(name.begin(), name.end(), '/', '-');
        return name;
    }
    // Reads, edits and writes back one JSON file of the copied assets.
    static void EditJson(const std::filesystem::path& file,
                         const std::function<void(nlohmann::ordered_json&)>& edit) {
        nlohmann::ordered_json json = nlohmann::ordered_json::parse(std::ifstream(file));
        edit(json);
        std::ofstream(file) << json.dump(2);
    }

    int Size() const { return size; }
    GameStateRings::Rings Cells(const Board& board) const {
        GameStateRings::Rings cells;
        for (int i = 0; i < size * size; ++i)
            cells.push_back(std::make_shared<RingState>(RingState{{E, E, E}}));
        for (auto& [cell, states] : board)
            cells[GameState::FieldIndex({cell.first, cell.second}, size)]->State.assign(
                states.begin(), states.end());
        return cells;
    }
    std::vector<int> Flat(const Board& board) const {
        std::vector<int> flat;
        for (const auto& cell : Cells(board))
            flat.insert(flat.end(), cell->State.begin(), cell->State.end());
        return flat;
    }

    // Writes the mode's saved state before the scene is built.
    void Save(const Board& board, const RingStates& piece, int score = 0, int colors = 3,
              int topScore = 0) {
        GameStateRings state;
        state.SetRings(Cells(board));
        state.SetNextRings({piece.begin(), piece.end()});
        state.SetColors(colors);
        SaveState(state, score, topScore);
    }

    NextRingController* Piece() { return player.Piece(); }
    RingStates At(int x, int y) { return Game().CellAt({x, y})->ringStates; }
    RingStates PieceStates() { return Piece() ? Piece()->States() : RingStates{}; }
    // The piece's states as the save lists them; empty while no piece is on offer.
    std::vector<int> PieceList() {
        if (!Piece()) return {};
        const RingStates states = Piece()->States();
        return {states.begin(), states.end()};
    }
    // Drops the piece on the cell and waits until the next piece rests at home.
    void DropAndSettle(int x, int y) {
        player.DropOn({x, y});
        ASSERT_TRUE(player.WaitUntilReady());
    }

    int size = 3;
    std::filesystem::path assets;
};

}  // namespace quorvel
