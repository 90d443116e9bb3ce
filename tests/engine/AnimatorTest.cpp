/*
 * Checks how an Animator plays clips read from JSON. A trigger only waits until the next tick,
 * which starts the clip at its first key; later ticks move the object's scale, alpha, position or
 * rotation, and a clip that does not loop holds its last key. Most tests therefore spend one tick
 * on taking the trigger before they measure. The rest covers transitions from the current pose,
 * jumping to a clip's end, replay on activation, the reduced motion setting and the error for a
 * bad track.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "backends/headless/HeadlessDriver.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/PrefStore.h"
#include "engine/ReducedMotion.h"

namespace quorvel {
namespace {

// Each key is a time in seconds followed by the property's values at that time. A track without a
// target moves the animator's own object.
const char* ClipsJson = R"({
  "unscaledTime": true,
  "clips": {
    "Small": {"tracks": [{"property": "scale", "keys": [[0, [1, 1]], [0.5, [0.5, 0.5]]]}]},
    "Blink": {"loop": true, "tracks": [{"target": "Face", "property": "alpha",
                                        "keys": [[0, [1]], [0.5, [0]], [1, [1]]]}]}
  }
})";

struct AnimatorTest : ::testing::Test {
    // Members are built in the order they are declared: the driver must stand before the board is
    // instantiated, and the board before its animator is looked up.
    HeadlessDriver driver;
    ViewObject& board = Instantiate({"Board", {}, [](ViewObject& r) {
                                         r.CreateChild("Face");
                                         r.AddComponent<Animator>().LoadJson(
                                             nlohmann::ordered_json::parse(ClipsJson));
                                     }});
    Animator& animator = *board.GetComponent<Animator>();
};

TEST_F(AnimatorTest, UnscaledClipRunsWhileTimeScaleIsZeroAndHoldsItsEnd) {
    // Holding time stops the scaled clock. The clip moves all the same because its JSON asks for
    // unscaled time.
    driver.GetEngine().HoldTime("test", true);
    animator.SetTrigger("Small");
    driver.Tick(0.25);  // takes the trigger
    driver.Tick(0.25);
    // The first tick starts the clip at 0, so 0.25 of its 0.5 seconds have run: halfway from 1 to
    // 0.5 is 0.75.
    EXPECT_NEAR(board.Rect().localScale.x, 0.75f, 1e-4f);
    EXPECT_TRUE(animator.IsPlaying());
    driver.RunFrames(30);
    EXPECT_FLOAT_EQ(board.Rect().localScale.x, 0.5f);
    EXPECT_FALSE(animator.IsPlaying());
    EXPECT_FALSE(driver.GetEngine().IsBusy());
}

TEST_F(AnimatorTest, ResetTriggerDropsAPendingTriggerAndUnknownOnesAreIgnored) {
    // No tick comes between setting and resetting, so the clip never gets to start.
    animator.SetTrigger("Small");
    animator.ResetTrigger("Small");
    animator.SetTrigger("NoSuchClip");
    driver.RunFrames(5);
    EXPECT_FLOAT_EQ(board.Rect().localScale.x, 1.0f);
    EXPECT_EQ(animator.CurrentClip(), "");
}

TEST_F(AnimatorTest, LoopingClipOnAChildKeepsCycling) {
    animator.SetTrigger("Blink");
    driver.Tick(0.1);  // takes the trigger
    // Two steps of 0.25 reach the key at 0.5, where alpha is 0. Four more bring the time to 1.5,
    // which is 0.5 again in a loop one second long.
    driver.RunFrames(2, 0.25);
    EXPECT_NEAR(board.FindChild("Face")->groupAlpha, 0.0f, 1e-4f);
    driver.RunFrames(4, 0.25);  // one full cycle later: the same phase
    EXPECT_NEAR(board.FindChild("Face")->groupAlpha, 0.0f, 1e-4f);
    EXPECT_TRUE(animator.IsPlaying());
}

// A board that shrinks to 0.8 ("Middle") or 0.4 ("Small") from wherever it stands.
ViewObject& TransitionBoard() {
    return Instantiate({"Board", {}, [](ViewObject& r) {
                            r.AddComponent<Animator>().LoadJson(nlohmann::ordered_json::parse(R"({
          "clips": {
            "Middle": {"tracks": [{"property": "scale", "fromCurrent": true, "keys": [[0, [1, 1]], [0.2, [0.8, 0.8]]]}]},
            "Small": {"tracks": [{"property": "scale", "fromCurrent": true, "keys": [[0, [1, 1]], [0.2, [0.4, 0.4]]]}]}
          }})"));
                        }});
}

TEST(AnimatorTransitions, FromCurrentStartsWhereTheLastClipLeftTheObject) {
    HeadlessDriver driver;
    ViewObject& board = TransitionBoard();
    Animator& animator = *board.GetComponent<Animator>();
    animator.SetTrigger("Middle");
    driver.RunFrames(20);
    EXPECT_FLOAT_EQ(board.Rect().localScale.x, 0.8f);
    animator.SetTrigger("Small");
    driver.Tick(0.1);  // takes it: still at 0.8, not back at the first key's 1
    EXPECT_FLOAT_EQ(board.Rect().localScale.x, 0.8f);
    driver.Tick(0.1);
    // Half of the 0.2 seconds has run, so the scale is halfway from 0.8 to 0.4. Starting from the
    // first key's 1 it would be 0.7.
    EXPECT_NEAR(board.Rect().localScale.x, 0.6f, 1e-4f);
}

// A view made anew where a transition had left the old one starts there at once.
TEST(AnimatorTransitions, CompleteAppliesTheClipsEndAtOnceAndDropsWhatWasPending) {
    HeadlessDriver driver;
    ViewObject& board = TransitionBoard();
    Animator& animator = *board.GetComponent<Animator>();
    animator.SetTrigger("Small");
    // Small has had no tick yet and is still waiting. Were it kept, the frames below would shrink
    // the board to 0.4.
    animator.Complete("Middle");
    EXPECT_FLOAT_EQ(board.Rect().localScale.x, 0.8f);
    EXPECT_FALSE(animator.IsPlaying());
    driver.RunFrames(20);
    EXPECT_FLOAT_EQ(board.Rect().localScale.x, 0.8f) << "the pending trigger was dropped";
    // An unknown name leaves both the pose and the current clip as they were.
    animator.Complete("NoSuchClip");
    EXPECT_FLOAT_EQ(board.Rect().localScale.x, 0.8f);
    EXPECT_EQ(animator.CurrentClip(), "Middle");
}

TEST(AnimatorTransitions, EnableTriggerReplaysEachTimeTheObjectAppears) {
    HeadlessDriver driver;
    ViewObject& glow =
        Instantiate({"Glow", {}, [](ViewObject& r) {
                         r.AddComponent<Animator>().LoadJson(nlohmann::ordered_json::parse(R"({
          "enableTrigger": "Pulse",
          "clips": {"Pulse": {"tracks": [{"property": "alpha", "keys": [[0, [0]], [0.5, [1]]]}]}}})"));
                     }});
    Animator& animator = *glow.GetComponent<Animator>();
    driver.RunFrames(40);
    EXPECT_FLOAT_EQ(glow.groupAlpha, 1.0f);
    EXPECT_FALSE(animator.IsPlaying());  // it rests: nothing keeps the screen busy
    glow.SetActive(false);
    glow.SetActive(true);
    // One tick is enough to take the trigger set off by the activation, and it puts alpha back
    // from 1 to the first key's 0.
    driver.Tick();
    EXPECT_FLOAT_EQ(glow.groupAlpha, 0.0f);
    EXPECT_TRUE(animator.IsPlaying());
}

// With less motion a shake that ends where it began is left out, a grow that goes somewhere gets
// there within a few frames, and the fade beside them plays as it was made.
TEST(AnimatorReducedMotion, LeavesOutShakesShortensMovesAndKeepsFades) {
    HeadlessDriver driver;
    ViewObject& brick =
        Instantiate({"Brick", {}, [](ViewObject& r) {
                         r.CreateChild("Image");
                         r.AddComponent<Animator>().LoadJson(nlohmann::ordered_json::parse(R"({
          "clips": {
            "Nudge": {"tracks": [
              {"target": "Image", "property": "position",
               "keys": [[0, [0, 0]], [0.1, [12, 0]], [0.2, [-12, 0]], [0.3, [0, 0]]]}]},
            "Appear": {"tracks": [
              {"property": "scale", "keys": [[0, [0.2, 0.2]], [0.4, [1, 1]]]},
              {"property": "alpha", "keys": [[0, [0]], [0.4, [1]]]}]},
            "Spin": {"loop": true, "tracks": [
              {"property": "rotation", "keys": [[0, [0]], [1, [360]]]}]}
          }})"));
                     }});
    Animator& animator = *brick.GetComponent<Animator>();
    ViewObject& image = *brick.FindChild("Image");
    struct Seen {
        float imageX = 0.0f;
        float scale = 0.0f;
        float alpha = 0.0f;
        bool playing = false;
    };
    // The clip's values three frames in and half a second in, both ways.
    auto play = [&](const char* clip) {
        animator.SetTrigger(clip);
        driver.Tick();  // takes the trigger
        driver.RunFrames(3);
        Seen early{image.Rect().anchoredPosition.x, brick.Rect().localScale.x, brick.groupAlpha,
                   animator.IsPlaying()};
        // Lets the clip run out, as the longer of the two takes 0.4 seconds, so the next one
        // starts from rest. The values returned are the early ones.
        driver.RunSeconds(0.5);
        return early;
    };
    const Seen nudge = play("Nudge");
    const Seen appear = play("Appear");
    // The full motion is measured first: it shows that three frames are enough to see the shake
    // and too few to finish the grow, so the checks below mean something.
    EXPECT_GT(std::abs(nudge.imageX), 1.0f);
    EXPECT_LT(appear.scale, 0.9f);

    ReducedMotion::SetIsOn(true);
    const Seen still = play("Nudge");
    EXPECT_EQ(still.imageX, 0.0f);
    // Its only track is left out, so the clip has nothing to wait for and ends early.
    EXPECT_FALSE(still.playing);
    const Seen quick = play("Appear");
    EXPECT_FLOAT_EQ(quick.scale, 1.0f);
    EXPECT_NEAR(quick.alpha, appear.alpha, 1e-5f);  // the fade keeps its pace
    // The scale has arrived but the fade still has most of its 0.4 seconds to go, and that keeps
    // the clip playing.
    EXPECT_TRUE(quick.playing);
    EXPECT_FLOAT_EQ(brick.groupAlpha, 1.0f);
    // A looping movement rests on its first key, and nothing keeps the screen busy.
    animator.SetTrigger("Spin");
    driver.RunSeconds(0.3);
    // At full motion the turn would be near 100 degrees by now.
    EXPECT_NEAR(brick.Rect().localRotation.EulerAngles().z, 0.0f, 1e-3f);
    EXPECT_FALSE(animator.IsPlaying());
}

TEST(ReducedMotionSetting, IsOffUnlessTheStoreSaysOneAndShortensOnlyWhileOn) {
    EXPECT_FALSE(ReducedMotion::IsOn());
    EXPECT_FLOAT_EQ(ReducedMotion::Shorten(0.3f), 0.3f);
    // Only a stored 1 turns the setting on; another number, such as 2, counts as off.
    PrefStore::Current().SetInt(ReducedMotion::StoreKey, 2);
    EXPECT_FALSE(ReducedMotion::IsOn());
    ReducedMotion::SetIsOn(true);
    EXPECT_EQ(PrefStore::Current().GetInt(ReducedMotion::StoreKey), 1);
    EXPECT_FLOAT_EQ(ReducedMotion::Shorten(0.3f), ReducedMotion::ShortSeconds);
    // Shorten is a cap and not a fixed length: 0.01 is already below the short time and stays as
    // it is.
    EXPECT_FLOAT_EQ(ReducedMotion::Shorten(0.01f), 0.01f);
    ReducedMotion::SetIsOn(false);
    // The fallback of 9 tells a stored 0 from a missing key, so turning the setting off must write
    // it.
    EXPECT_EQ(PrefStore::Current().GetInt(ReducedMotion::StoreKey, 9), 0);
}

TEST(AnimationClip, MalformedJsonNamesTheFault) {
    auto json = nlohmann::ordered_json::parse(
        R"({"tracks": [{"property": "wobble", "keys": [[0, [1]]]}]})");
    // The inner catch looks at the message and throws again, so that EXPECT_THROW still sees the
    // exception and its type.
    EXPECT_THROW(
        {
            try {
                AnimationClip::FromJson(json);
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("wobble"), std::string::npos);
                throw;
            }
        },
        std::runtime_error);
}

}  // namespace
}  // namespace quorvel
