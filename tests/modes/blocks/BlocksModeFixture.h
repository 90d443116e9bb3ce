#pragma once
// The block mode in the main scene (ModeFixture), unlocked and current with its first-run hint
// seen, its boards written as colour indices by cell and its tray as figures by slot.

#include <map>
#include <memory>
#include <vector>

#include "ModeFixture.h"
#include "engine/Scene.h"
#include "modes/blocks/FigureController.h"
#include "modes/blocks/GameController1010.h"
#include "modes/blocks/GameState1010.h"
#include "modes/blocks/play/BlocksPlayer.h"

namespace quorvel {

class BlocksModeFixture : public testing::ModeFixture<BlocksPlayer, GameState1010> {
public:
    static constexpr int Size = 10;
    static constexpr const char* Id = "Blocks";
    // One slot of a saved tray: figure index (−1 for a used slot), turn and colour.
    struct Figure {
        int index;
        float rotation;
        int color;
    };

protected:
    BlocksModeFixture() : ModeFixture(Id) {}

    void SetUp() override {
        ModeFixture::SetUp();
        MakeCurrent();
    }

    // The saved board: each brick's colour index plus `base`, 0 for an empty cell.
    static std::vector<int> Flat(const Board& board, int base = 1) {
        return Field(board, {Size, Size}, base);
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
        SaveState(state, score, topScore);
    }

    // Builds the scene as a fresh start does and waits until the tray takes a figure.
    void Build() {
        ModeFixture::Build();
        ASSERT_TRUE(player.WaitUntilReady());
    }

    FigureController& Slot(int i) { return player.Slot(i); }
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
    void DropAndSettle(int slot, GridCoord cell) {
        player.DropOn(slot, cell);
        ASSERT_TRUE(player.WaitUntilReady());
    }
};

}  // namespace quorvel
