// What the dice mode lets the player hear, and the hammer's price from its template.

#include <filesystem>
#include <fstream>

#include "MergedModeFixture.h"
#include "RecordingAudio.h"
#include "TestSupport.h"
#include "engine/Audio.h"
#include "modes/dice/DestroyButton.h"
#include "shell/GameOverPanel.h"

namespace quorvel {
namespace {

// Installs a recording audio device whose clip names gather in the list below. A test acts, then
// asks Heard, which also empties the list, so each question covers just the steps since the one
// before.
class MergedSoundsTest : public MergedModeFixture {
protected:
    void SetUp() override {
        MergedModeFixture::SetUp();
        AudioDevice::Install(std::make_unique<testing::RecordingAudio>(clips));
    }
    // Whether every one of the clips played since the last call.
    bool Heard(std::initializer_list<std::string> wanted) {
        // Order and additional clips do not matter, but one missing clip makes the answer false.
        // The list is emptied even then, and an empty request simply discards what was recorded so
        // far, such as the sounds of a build.
        bool heard = true;
        for (const std::string& clip : wanted)
            heard = heard && std::find(clips.begin(), clips.end(), clip) != clips.end();
        clips.clear();
        return heard;
    }
    std::vector<std::string> clips;
};

TEST_F(MergedSoundsTest, EveryEventOfTheModeIsHeard) {
    // Sevens on (1, 2) and (2, 3): a 7 dropped on (2, 2) blasts; a pair to turn comes next.
    Save({{{1, 2}, 7}, {{2, 3}, 7}, {{0, 0}, 3}}, {7}, 0);
    Build();
    Game().coinProbability = 1.0f;
    Heard({});
    player.DropOn({2, 2});
    EXPECT_TRUE(Heard({"landing"}));
    driver.RunSeconds(0.7);
    EXPECT_TRUE(Heard({"merging", "blast"}));
    ASSERT_TRUE(player.WaitUntilReady());

    // A coin won with its merge.
    Save({{{0, 0}, 2}, {{1, 0}, 2}}, {2});
    Build();
    Game().coinProbability = 1.0f;
    player.DropOn({2, 0});
    driver.RunSeconds(0.5);
    EXPECT_TRUE(Heard({"coin"}));
    ASSERT_TRUE(player.WaitUntilReady());

    Save({{{3, 3}, 2}}, {1, 4});
    Build();
    player.Turn();
    EXPECT_TRUE(Heard({"click"}));

    UserProgress::Current().SetCoins(Game().hammer->price);
    driver.Tick();
    driver.Tap(Game().hammer->Object().Position());
    driver.Tap(player.CellCenter({3, 3}));
    EXPECT_TRUE(Heard({"hammer"}));

    driver.Tap(Scene::Find(main_scene::Restart)->Position());
    EXPECT_TRUE(Heard({"button"}));
}

TEST_F(MergedSoundsTest, GameOverHasItsOwnSound) {
    // One free cell; the die dropped there fills the board with nothing to merge.
    Board board = Patterned();
    board.erase({4, 4});
    Save(board, {1});
    Build();
    Heard({});
    player.DropOn({4, 4});
    ASSERT_TRUE(player.WaitUntilReady());
    ASSERT_TRUE(player.IsGameOver());
    // With the card, once the board has played out and dimmed.
    driver.RunSeconds(GameOverPanel::MaxSettleSeconds + GameOverPanel::DimSeconds + 0.1);
    EXPECT_TRUE(Heard({"gameover"}));
}

TEST_F(MergedModeFixture, TheHammersPriceIsTheTemplates) {
    testing::TempFolder folder;
    const std::filesystem::path assets = folder.Path() / "assets";
    std::filesystem::copy(QUORVEL_SOURCE_DIR "/assets", assets,
                          std::filesystem::copy_options::recursive);
    std::ifstream in(assets / "templates" / "Merged.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string price = "\"price\": 25";
    // If the template words its price differently, the test stops here, before replace would throw
    // on a position that was not found.
    ASSERT_NE(text.find(price), std::string::npos);
    text.replace(text.find(price), price.size(), "\"price\": 40");
    // The temporary stream closes at the end of this statement, so the new text is on disk before
    // the templates are loaded again.
    std::ofstream(assets / "templates" / "Merged.json") << text;
    // Templates already loaded would keep the old price, so they are cleared before the edited
    // copy is registered, and all this happens before the scene is built.
    Resources::ClearTemplates();
    Resources::SetAssetsDirectory(assets);
    RegisterGameTemplates();

    Save({{{2, 2}, 6}}, {1});
    Build();
    DestroyButton& hammer = *Game().hammer;
    EXPECT_EQ(hammer.Object().FindChild("Amount")->GetComponent<Text>()->text, "40");
    // One coin short of 40, though plenty for the old price of 25.
    UserProgress::Current().SetCoins(39);
    driver.Tap(hammer.Object().Position());
    EXPECT_FALSE(hammer.agreeToDestroy);
    UserProgress::Current().SetCoins(40);
    driver.Tap(hammer.Object().Position());
    ASSERT_TRUE(hammer.agreeToDestroy);
    driver.Tap(player.CellCenter({2, 2}));
    driver.RunSeconds(0.2);
    // 40 - 40 = 0: the charge follows the template too, not just the label and the arming.
    EXPECT_EQ(UserProgress::Current().Coins(), 0);
}

}  // namespace
}  // namespace quorvel
