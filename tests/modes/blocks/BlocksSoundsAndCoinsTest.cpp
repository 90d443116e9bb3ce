// What the block mode lets the player hear, and the coin a placement may win.

#include "BlocksModeFixture.h"
#include "RecordingAudio.h"

#include <utility>

namespace quorvel {
namespace {

class BlocksSoundsTest : public BlocksModeFixture {
protected:
    void SetUp() override {
        BlocksModeFixture::SetUp();
        AudioDevice::Install(std::make_unique<testing::RecordingAudio>(clips));
    }
    std::vector<std::string> TakeClips() { return std::exchange(clips, {}); }
    std::vector<std::string> clips;
};

TEST_F(BlocksSoundsTest, APlacementLandsALineClearSoundsAndARefusalIsSilent) {
    Board board;
    for (int x = 1; x < Size; ++x) board[{x, 0}] = x % 6;
    Save(board, {{0, 0.0f, 1}, {0, 0.0f, 2}, {1, 0.0f, 3}});
    Build();
    Game().coinProbability = 0.0f;
    TakeClips();

    player.DropOn(2, {4, 4});
    EXPECT_EQ(TakeClips(), (std::vector<std::string>{"landing"}));
    ASSERT_TRUE(player.WaitUntilReady());
    // Over a taken cell: nothing to hear.
    player.DropOn(0, {4, 4});
    EXPECT_EQ(TakeClips(), (std::vector<std::string>{}));
    ASSERT_TRUE(player.WaitUntilReady());
    // Filling row 0: the landing and one clear sound.
    player.DropOn(0, {0, 0});
    EXPECT_EQ(TakeClips(), (std::vector<std::string>{"landing", "blocks_clear"}));
}

TEST_F(BlocksSoundsTest, APlacementMayWinACoin) {
    Save({}, {{5, 0.0f, 1}, {0, 0.0f, 2}, {0, 0.0f, 3}});
    Build();
    const int coins = UserProgress::Current().Coins();
    Game().coinProbability = 1.0f;
    DropAndSettle(0, {3, 3});
    EXPECT_EQ(UserProgress::Current().Coins(), coins + 1);
    EXPECT_NE(std::find(clips.begin(), clips.end(), "coin"), clips.end());

    Game().coinProbability = 0.0f;
    DropAndSettle(1, {7, 7});
    EXPECT_EQ(UserProgress::Current().Coins(), coins + 1);
}

}  // namespace
}  // namespace quorvel
