/*
 * Checks that the coins counter writes the balance into a text at its first frame, follows later
 * changes through the progress event and adds a text of its own where the object has none.
 */
#include "shell/CoinsCounter.h"

#include <gtest/gtest.h>

#include "backends/headless/HeadlessDriver.h"
#include "progress/ProgressTesting.h"
#include "progress/UserProgress.h"

namespace quorvel {
namespace {

TEST(CoinsCounter, ShowsTheBalanceFromItsFirstFrameAndFollowsIt) {
    // Declared before the driver, so the store outlives the scene and its counter.
    testing::ScopedProgressStore store;
    HeadlessDriver driver;
    UserProgress::Current().SetCoins(120);
    ViewObject& object = Instantiate({"Coins", {}, [](ViewObject& root) {
                                          root.AddComponent<Text>().text = "placeholder";
                                          root.AddComponent<CoinsCounter>();
                                      }});
    Text& text = *object.GetComponent<Text>();
    EXPECT_EQ(text.text, "placeholder");
    driver.Tick();
    EXPECT_EQ(text.text, "120");
    // No tick follows: the change reaches the text directly, and a negative balance is shown with
    // its sign.
    UserProgress::Current().SetCoins(-30);
    EXPECT_EQ(text.text, "-30");

    // Compared with the count before destruction, not with zero, since others may listen too. The
    // counter must take back exactly its own subscription.
    size_t listeners = UserProgress::Current().ProgressUpdate().ListenerCount();
    ViewObject::DestroyImmediate(object);
    EXPECT_EQ(UserProgress::Current().ProgressUpdate().ListenerCount(), listeners - 1);
}

TEST(CoinsCounter, BringsItsOwnTextWhenTheObjectHasNone) {
    testing::ScopedProgressStore store;
    HeadlessDriver driver;
    UserProgress::Current().SetCoins(7);
    ViewObject& object =
        Instantiate({"Coins", {}, [](ViewObject& root) { root.AddComponent<CoinsCounter>(); }});
    driver.Tick();
    ASSERT_NE(object.GetComponent<Text>(), nullptr);
    EXPECT_EQ(object.GetComponent<Text>()->text, "7");
}

}  // namespace
}  // namespace quorvel
