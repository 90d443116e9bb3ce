#pragma once
// The path mode in the main scene (ModeFixture), its boards written as numbers by cell. The
// square board ("Path") by default; a fixture of the hexagonal board ("PathHex") passes its id,
// and a paid mode is unlocked as a player who bought it.

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ModeFixture.h"
#include "engine/Animator.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/ViewObject.h"
#include "modes/path/GameController.h"
#include "modes/path/NoPathWarning.h"
#include "modes/path/play/PathPlayer.h"

namespace quorvel {

class PathModeFixture : public testing::ModeFixture<PathPlayer, GameState> {
protected:
    explicit PathModeFixture(std::string id = "Path", GridCoord size = {7, 7})
        : ModeFixture(std::move(id)), size(size) {}

    std::vector<int> Flat(const Board& board) const { return Field(board, size); }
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

    // The 4s merge into (0, 3) as 16 when the 4 at (0, 6) comes down, which then meets the three
    // 16s above it: 64.
    static Board ChainingBoard() {
        return {{{1, 3}, 4},  {{2, 3}, 4},  {{3, 3}, 4}, {{0, 6}, 4},
                {{0, 4}, 16}, {{0, 5}, 16}, {{1, 4}, 16}};
    }

    // Writes the mode's saved state (and the progress record that makes it the current mode)
    // before the scene is built.
    void Save(const Board& board, int score = 0, int topScore = 0) {
        GameState state;
        state.SetField(Flat(board));
        MakeCurrent();
        SaveState(state, score, topScore);
    }
    void SaveText(const std::string& text) {
        MakeCurrent();
        ModeFixture::SaveText(text);
    }

    NumberedBrick* BrickAt(int x, int y) { return Game().BrickAt({x, y}); }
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
    // Plays `moves` moves as fast as taps go: every frame a brick of 64 or more (so no move
    // merges where it arrives) is tapped, then a cell it can reach on the board shown then,
    // whatever is in flight; the brick that moves is the one selected when the tap is taken.
    // A move fills a cell with a brick that stood elsewhere, a drop with a new one; when a move
    // is taken, every earlier move has had its three drops.
    void PlayQuicklyAndCountDrops(int moves) {
        Random::Seed(5);
        const GridCoord last{size.x - 1, size.y - 1};
        Save({{{0, 0}, 64}, {{last.x, last.y}, 128}, {{last.x, 0}, 256}, {{0, last.y}, 512}});
        Build();
        std::mt19937_64 random(1);
        int taken = 0;
        int drops = 0;
        auto count = [&](const std::function<void()>& frame) {
            std::vector<Ref<NumberedBrick>> before;
            for (int x = 0; x < size.x; ++x)
                for (int y = 0; y < size.y; ++y) before.emplace_back(Game().BrickAt({x, y}));
            frame();
            for (int x = 0; x < size.x; ++x) {
                for (int y = 0; y < size.y; ++y) {
                    NumberedBrick* now = Game().BrickAt({x, y});
                    if (!now || before[static_cast<size_t>(x * size.y + y)]) continue;
                    const bool moved =
                        std::any_of(before.begin(), before.end(),
                                    [now](const Ref<NumberedBrick>& b) { return b.Get() == now; });
                    if (!moved) {
                        ++drops;
                        continue;
                    }
                    EXPECT_EQ(drops, 3 * taken) << "move " << taken << " came early";
                    ++taken;
                }
            }
        };
        for (int frame = 0; frame < 3000 && taken < moves; ++frame) {
            std::vector<PathPlayer::Move> candidates;
            for (const PathPlayer::Move& move : player.Moves(true))
                if (Game().BrickAt(move.from)->Number() >= 64) candidates.push_back(move);
            ASSERT_FALSE(candidates.empty());
            const PathPlayer::Move move = PickOne(candidates, random);
            count([&] { player.Tap(move.from); });
            count([&] { player.Tap(move.to); });
        }
        ASSERT_EQ(taken, moves);
        for (int frame = 0; frame < 1200 && !Game().IsBoardSettled(); ++frame)
            count([&] { driver.Tick(); });
        ASSERT_TRUE(Game().IsBoardSettled());
        EXPECT_EQ(drops, 3 * moves);
        EXPECT_EQ(Stored()->GetField(), Game().FieldNumbers());
    }
    static std::string ClipOf(const ViewObject& object) {
        const Animator* animator = object.GetComponent<Animator>();
        return animator && animator->IsPlaying() ? animator->CurrentClip() : "";
    }
    const Animator& WarningAnimator() {
        return *Game().Object().GetComponentInChildren<NoPathWarning>()->GetComponent<Animator>();
    }

    GridCoord size;
};

class PathHexModeFixture : public PathModeFixture {
protected:
    PathHexModeFixture() : PathModeFixture("PathHex", {7, 6}) {}
};

}  // namespace quorvel
