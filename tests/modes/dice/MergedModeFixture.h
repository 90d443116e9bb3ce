#pragma once
// The dice mode in the main scene (ModeFixture), the carousel's first and free mode: its boards
// written as numbers by cell, its tray as the dice in it.

#include <vector>

#include "ModeFixture.h"
#include "engine/Button.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "modes/dice/GameController_Merged.h"
#include "modes/dice/GameStateMerged.h"
#include "modes/dice/MergedBrick.h"
#include "modes/dice/NextBrickController.h"
#include "modes/dice/play/DicePlayer.h"

namespace quorvel {

class MergedModeFixture : public testing::ModeFixture<DicePlayer, GameStateMerged> {
public:
    static constexpr int Size = 5;

protected:
    MergedModeFixture() : ModeFixture("Merged") {}

    static std::vector<int> Flat(const Board& board) { return Field(board, {Size, Size}); }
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
        SaveState(state, score, topScore);
    }

    NextBrickController& Tray() { return player.Tray(); }
    std::vector<int> TrayNumbers() {
        std::vector<int> numbers;
        for (auto& die : Tray().bricks)
            numbers.push_back(dynamic_cast<NumberedBrick&>(*die).Number());
        return numbers;
    }
    void DropAndSettle(int x, int y) {
        player.DropOn({x, y});
        ASSERT_TRUE(player.WaitUntilReady());
    }
};

}  // namespace quorvel
