/*
 * Plays small JSON clips on an Animator and checks the values they write to an object's scale and
 * alpha. A trigger set on the animator is taken by the next tick, which shows the clip's start;
 * later ticks move it along its keys. The tests therefore spend one tick on the trigger before
 * they measure progress. The last test parses a clip directly, without a driver or an object.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/headless/HeadlessDriver.h"

namespace quorvel {
namespace {

// A key is a time in seconds and its values. A track without a target drives the animator's own
// object, while Blink's drives the child named Face.
const char* ClipsJson = R"({
  "unscaledTime": true,
  "clips": {
    "Small": {"tracks": [{"property": "scale", "keys": [[0, [1, 1]], [0.5, [0.5, 0.5]]]}]},
    "Blink": {"loop": true, "tracks": [{"target": "Face", "property": "alpha",
                                        "keys": [[0, [1]], [0.5, [0]], [1, [1]]]}]}
  }
})";

// Members initialise in declaration order, and this order matters: the driver exists before the
// board is instantiated, and the animator reference is taken from the finished board.
struct AnimatorTest : ::testing::Test {
    HeadlessDriver driver;
    ViewObject& board = Instantiate({"Board", {}, [](ViewObject& r) {
                                         r.CreateChild("Face");
                                         r.AddComponent<Animator>().LoadJson(
                                             nlohmann::ordered_json::parse(ClipsJson));
                                     }});
    Animator& animator = *board.GetComponent<Animator>();
};

TEST_F(AnimatorTest, UnscaledClipRunsWhileTimeScaleIsZeroAndHoldsItsEnd) {
    driver.GetEngine().HoldTime("test", true);
    animator.SetTrigger("Small");
    driver.Tick(0.25);  // takes the trigger
    driver.Tick(0.25);
    // 0.25 s into a 0.5 s clip from 1 to 0.5 is halfway, so 0.75, although time is held.
    EXPECT_NEAR(board.Rect().localScale.x, 0.75f, 1e-4f);
    EXPECT_TRUE(animator.IsPlaying());
    driver.RunFrames(30);
    EXPECT_FLOAT_EQ(board.Rect().localScale.x, 0.5f);
    EXPECT_FALSE(animator.IsPlaying());
    EXPECT_FALSE(driver.GetEngine().IsBusy());
}

TEST_F(AnimatorTest, ResetTriggerDropsAPendingTriggerAndUnknownOnesAreIgnored) {
    animator.SetTrigger("Small");
    animator.ResetTrigger("Small");
    // A name without a clip must neither throw nor start anything.
    animator.SetTrigger("NoSuchClip");
    driver.RunFrames(5);
    EXPECT_FLOAT_EQ(board.Rect().localScale.x, 1.0f);
    EXPECT_EQ(animator.CurrentClip(), "");
}

TEST_F(AnimatorTest, LoopingClipOnAChildKeepsCycling) {
    animator.SetTrigger("Blink");
    driver.Tick(0.1);  // takes the trigger
    // Two frames of 0.25 s reach the key at 0.5 s, where alpha is 0.
    driver.RunFrames(2, 0.25);
    EXPECT_NEAR(board.FindChild("Face")->groupAlpha, 0.0f, 1e-4f);
    driver.RunFrames(4, 0.25);  // one full cycle later: the same phase
    EXPECT_NEAR(board.FindChild("Face")->groupAlpha, 0.0f, 1e-4f);
    EXPECT_TRUE(animator.IsPlaying());
}

TEST(AnimatorTransitions, FromCurrentStartsWhereTheLastClipLeftTheObject) {
    HeadlessDriver driver;
    ViewObject& board =
        Instantiate({"Board", {}, [](ViewObject& r) {
                         r.AddComponent<Animator>().LoadJson(nlohmann::ordered_json::parse(R"({
          "clips": {
            "Middle": {"tracks": [{"property": "scale", "fromCurrent": true, "keys": [[0, [1, 1]], [0.2, [0.8, 0.8]]]}]},
            "Small": {"tracks": [{"property": "scale", "fromCurrent": true, "keys": [[0, [1, 1]], [0.2, [0.4, 0.4]]]}]}
          }})"));
                     }});
    Animator& animator = *board.GetComponent<Animator>();
    animator.SetTrigger("Middle");
    driver.RunFrames(20);
    EXPECT_FLOAT_EQ(board.Rect().localScale.x, 0.8f);
    animator.SetTrigger("Small");
    driver.Tick(0.1);  // takes it: still at 0.8, not back at the first key's 1
    EXPECT_FLOAT_EQ(board.Rect().localScale.x, 0.8f);
    driver.Tick(0.1);
    // Halfway from 0.8 to 0.4 is 0.6; a start from the first key's 1 would give 0.7 here.
    EXPECT_NEAR(board.Rect().localScale.x, 0.6f, 1e-4f);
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
    // No trigger is set by hand: enableTrigger alone starts Pulse when the object first appears.
    driver.RunFrames(40);
    EXPECT_FLOAT_EQ(glow.groupAlpha, 1.0f);
    EXPECT_FALSE(animator.IsPlaying());  // it rests: nothing keeps the screen busy
    glow.SetActive(false);
    glow.SetActive(true);
    driver.Tick();
    // Back at the first key, where a clip still holding its end would read 1.
    EXPECT_FLOAT_EQ(glow.groupAlpha, 0.0f);
    EXPECT_TRUE(animator.IsPlaying());
}

TEST(AnimationClip, MalformedJsonNamesTheFault) {
    auto json = nlohmann::ordered_json::parse(
        R"({"tracks": [{"property": "wobble", "keys": [[0, [1]]]}]})");
    EXPECT_THROW(
        {
            try {
                AnimationClip::FromJson(json);
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("wobble"), std::string::npos);
                // Rethrown so that EXPECT_THROW sees the exception after its message has been
                // checked.
                throw;
            }
        },
        std::runtime_error);
}

}  // namespace
}  // namespace quorvel
