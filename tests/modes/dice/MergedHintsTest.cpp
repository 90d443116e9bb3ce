// The dice mode teaches itself once: the first-run hint and "Tap to turn".

#include "MergedModeFixture.h"
#include "shell/FirstRunHint.h"

namespace quorvel {
namespace {

using MergedHintsTest = MergedModeFixture;

bool Shown(const char* name) {
    return Scene::Find(name) != nullptr;
}

TEST_F(MergedHintsTest, TheFirstRunHintShowsOnceAndThePressThatDismissesItStillPlays) {
    PrefStore::Current().DeleteKey(HintKey());
    Save({}, {3});
    Build();
    ASSERT_TRUE(Shown("FirstRunHint"));
    driver.RunSeconds(0.5);
    // The hand moves while it shows the gesture, then rests.
    const Point2 handAt = Scene::Find("Hand")->Rect().anchoredPosition;
    driver.RunSeconds(0.3);
    EXPECT_NE(Scene::Find("Hand")->Rect().anchoredPosition, handAt);
    // This waits the length of all the gestures on top of the 0.8 seconds already run, so the hand
    // is surely at rest when the engine is asked whether it is busy.
    driver.RunSeconds(FirstRunHint::GestureSeconds * FirstRunHint::Gestures);
    EXPECT_FALSE(driver.GetEngine().IsBusy()) << "a resting hint costs nothing";

    // One press does both jobs here: the 3 lands on (2, 2) and the hint goes, and the rebuild
    // after it must not bring the hint back.
    DropAndSettle(2, 2);
    EXPECT_EQ(At(2, 2), 3) << "the hint takes no input";
    EXPECT_FALSE(Shown("FirstRunHint"));
    Build();
    EXPECT_FALSE(Shown("FirstRunHint"));
}

TEST_F(MergedHintsTest, TapToTurnShowsWithAPairUntilThePlayerHasTurnedOne) {
    Save({}, {3});
    Build();
    EXPECT_FALSE(Shown("TurnHint")) << "a single die does not turn";
    Save({}, {3, 5});
    Build();
    ASSERT_TRUE(Shown("TurnHint"));
    // Checked straight after the drop, without settling: a settled placement deals a new tray,
    // which might hold a pair again.
    player.DropOn({0, 0});
    EXPECT_FALSE(Shown("TurnHint")) << "an empty tray has nothing to turn";
    Save({}, {3, 5});
    Build();
    ASSERT_TRUE(Shown("TurnHint"));
    player.Turn();
    EXPECT_FALSE(Shown("TurnHint"));
    // The stored tray still holds a pair, so only the remembered turn can keep the hint away.
    Build();
    EXPECT_FALSE(Shown("TurnHint"));
}

}  // namespace
}  // namespace quorvel
