// The first-run hint in the real main scene: it waits on locked modes and through a look around
// the carousel, the bar and the panels, and the first play dismisses it; the board keeps its
// size all along, as the hint has a band of its own.

#include "MainSceneFixture.h"
#include "engine/PrefStore.h"
#include "modes/dice/GameController_Merged.h"
#include "modes/dice/play/DicePlayer.h"
#include "shell/HintPlate.h"

namespace quorvel {
namespace {

class FirstRunHintInScene : public testing::MainSceneFixture {
protected:
    static int Seen(const std::string& mode) {
        return PrefStore::Current().GetInt("Hint." + mode, 0);
    }
    // As a finger does: down in one frame, up in the next.
    void Press(const char* name) {
        const Point2 at = At(name);
        driver->PointerDown(at);
        driver->PointerUp(at);
        driver->RunFrames(1);
    }
    bool PlateShown() { return Find(HintPlate::ObjectName) != nullptr; }
    float BoardHeight() {
        const auto corners = Find("FieldBackground")->GetWorldCorners();
        return std::abs(corners[2].y - corners[0].y);
    }
};

TEST_F(FirstRunHintInScene, ATourOfTheCarouselLeavesEveryHintUnseenAndLockedModesShowNone) {
    // Every mode once, every other one behind two advertisements.
    std::vector<testing::PresetLine> presets;
    for (const ModeRegistration& mode : ModeTable())
        presets.push_back({mode.id, 1, presets.size() % 2 ? 2 : 0, mode.id});
    UsePresets(presets);
    Start();
    const int count = static_cast<int>(presets.size());
    for (const char* arrow : {main_scene::Next, main_scene::Previous}) {
        for (int step = 0; step < count; ++step) {
            const int at = arrow == main_scene::Next ? step : (count - step) % count;
            EXPECT_EQ(PlateShown(), at % 2 == 0) << presets[static_cast<size_t>(at)].name;
            Press(arrow);
        }
    }
    for (const auto& preset : presets) EXPECT_EQ(Seen(preset.name), 0) << preset.name;

    // Unlocked, the mode teaches itself.
    Press(main_scene::Next);
    ASSERT_FALSE(PlateShown());
    for (int watched = 0; watched < 2; ++watched) {
        driver->RunSeconds(adsSettings.readyDelaySeconds + 0.1);
        TapOn(main_scene::WatchAds);
        WatchCardToTheEnd();
    }
    ASSERT_TRUE(UserProgress::Current().IsItemPurchased(presets[1].name));
    EXPECT_TRUE(PlateShown());
}

TEST_F(FirstRunHintInScene, OnlyAPressThatPlaysDismissesItAndTheBoardNeverGivesItRoom) {
    Start();
    ASSERT_TRUE(PlateShown());
    const float withHint = BoardHeight();
    // The bar, the pause screen and its veil, the theme panel.
    Press(main_scene::SettingsButton);
    Press(main_scene::CloseSettings);
    Press(main_scene::PauseToggle);
    Press("Paused");
    Press(main_scene::ThemesButton);
    driver->RunSeconds(0.5);  // the panel is in
    Press(main_scene::CloseThemes);
    driver->RunSeconds(0.5);
    driver->KeyDown(Key::Escape);  // pauses: not play
    driver->KeyUp(Key::Escape);
    driver->RunFrames(2);
    ASSERT_NE(Find("Paused"), nullptr);
    Press("Paused");
    driver->RunSeconds(0.5);
    EXPECT_TRUE(PlateShown());
    EXPECT_EQ(Seen("Merged"), 0);
    EXPECT_FLOAT_EQ(BoardHeight(), withHint);

    DicePlayer player(*driver);
    player.DropOn({2, 2});
    EXPECT_FALSE(PlateShown());
    EXPECT_EQ(Seen("Merged"), 1);
    ASSERT_TRUE(player.WaitUntilReady());
    EXPECT_NE(player.Game().FieldNumbers()[2 * 5 + 2], 0) << "the dismissing drop plays";
    driver->RunSeconds(1.0);
    EXPECT_FLOAT_EQ(BoardHeight(), withHint) << "nothing moves under the player";

    // The hint's band is kept at every start, so the board is as large without it.
    Start();
    ASSERT_FALSE(PlateShown());
    EXPECT_FLOAT_EQ(BoardHeight(), withHint);
}

TEST_F(FirstRunHintInScene, AKeyTheBoardTakesDismissesIt) {
    Start();
    ASSERT_TRUE(PlateShown());
    driver->KeyDown(Key::Right);
    driver->KeyUp(Key::Right);
    EXPECT_FALSE(PlateShown());
    EXPECT_EQ(Seen("Merged"), 1);
}

}  // namespace
}  // namespace quorvel
