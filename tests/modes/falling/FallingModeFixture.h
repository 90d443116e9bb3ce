#pragma once
// The falling-brick mode in the main scene (ModeFixture), its boards written as numbers by cell
// with the brick under control among them, and played through its input sources: taps and drags
// on the column strips, keys, and the swipe area.

#include <vector>

#include "ModeFixture.h"
#include "engine/Scene.h"
#include "modes/falling/GameController_2048Bricks.h"
#include "modes/falling/GameState2048Bricks.h"
#include "modes/falling/play/FallingPlayer.h"

namespace quorvel {

class FallingModeFixture : public testing::ModeFixture<FallingPlayer, GameState2048Bricks> {
public:
    static constexpr int Columns = 5;
    static constexpr int Rows = 7;
    static constexpr const char* Id = "Falling";

protected:
    FallingModeFixture() : ModeFixture(Id) {}

    static std::vector<int> Flat(const Board& board) { return Field(board, {Columns, Rows}); }

    // The mode current and bought (or locked), as a player who chose it left it.
    void Unlock(bool unlocked = true) { MakeCurrent(unlocked); }
    // Writes the mode's saved state before the scene is built; the board holds the current
    // brick too.
    void Save(const Board& board, GridCoord current, int next, int score = 0, int topScore = 0) {
        GameState2048Bricks state;
        state.SetField(Flat(board));
        state.SetCurrentBrick(current);
        state.SetNextBrick(next);
        SaveState(state, score, topScore);
    }
    // Builds the scene, on a window of this size, as a fresh start of the program does.
    void Build(Point2 screen = Window) {
        driver.GetEngine().SetScreenSize(screen);
        ModeFixture::Build();
    }
    void Play(const Board& board, GridCoord current, int next, Point2 screen = Window) {
        Unlock();
        Save(board, current, next);
        Build(screen);
    }

    GridCoord Current() { return Game().currentBrick; }
    bool Busy() { return driver.GetEngine().IsBusy(); }
    // Until the landed brick has merged and settled and the next one is under control, or the
    // game is over.
    void Settle() { ASSERT_TRUE(player.WaitUntilReady()); }
};

}  // namespace quorvel
