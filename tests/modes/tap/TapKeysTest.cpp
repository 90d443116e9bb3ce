// The tap mode played with the keyboard in the real main scene: Enter taps the focused brick.

#include "KeyboardPlay.h"
#include "TapModeFixture.h"
#include "engine/ReducedMotion.h"

namespace quorvel {
namespace {

using TapKeysTest = TapModeFixture;

TEST_F(TapKeysTest, EnterMergesTheFocusedGroupAndALoneBrickOnlyRefusesWithoutAShakeIfAsked) {
    // No two equal bricks touch but the 2s at the bottom left.
    Save({"8 7 8 7 8",  //
          "7 8 7 8 7",  //
          "8 7 8 7 8",  //
          "7 8 7 8 7",  //
          "8 7 8 7 8",  //
          "2 2 7 8 7"},
         0, 0);
    Build();
    testing::KeyboardPlay keys{driver};
    keys.CursorTo({0, 0});
    keys.Press(Key::Enter);
    ASSERT_TRUE(player.WaitUntilReady());
    EXPECT_EQ(State().Score(), 3);
    EXPECT_EQ(Game().BrickAt({0, 0})->Number(), 3);
    EXPECT_EQ(Stored()->GetField(), Numbers());

    // A lone brick refuses as under a finger, and with less motion it does not shake its head.
    ReducedMotion::SetIsOn(true);
    keys.CursorTo({3, 3});
    const std::vector<int> before = Numbers();
    ViewObject& face = *Game().BrickAt({3, 3})->Object().FindChild("Image");
    keys.Press(Key::Space);
    const Animator* animator = Game().BrickAt({3, 3})->Object().GetComponent<Animator>();
    EXPECT_EQ(animator->CurrentClip(), GameController_Get11::NudgeTrigger);
    for (int frame = 0; frame < 20; ++frame) {
        driver.Tick();
        EXPECT_EQ(face.Rect().anchoredPosition, (Point2{0.0f, 0.0f}));
    }
    EXPECT_EQ(Numbers(), before);
}

}  // namespace
}  // namespace quorvel
