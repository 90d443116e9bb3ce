/*
 * Checks the tweens and the delayed call frame by frame, with frame lengths chosen so that each
 * step has a value that can be worked out by hand. A tween is a routine started on an object; its
 * first step runs inside the start and uses the length of the latest frame, which is why the tests
 * tick once before they start one. Later ticks carry it on until it writes its exact end value and
 * runs its completion. A delayed call differs in that it does not count the frame in which it was
 * made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/HeadlessDriver.h"
#include "board/MoveHelper.h"
#include "engine/ReducedMotion.h"

namespace quorvel {
namespace {

// The driver is declared first because the objects are created while it exists. The target is a
// child of the owner, so destroying the owner takes the target with it.
struct MoveHelperTest : ::testing::Test {
    HeadlessDriver driver;
    ViewObject& owner = Instantiate({"Owner", {}, nullptr});
    ViewObject& target = owner.CreateChild("Target");
};

// The frame of 0.12 s is longer than the default move of 0.1 s, so the first step already reaches
// the end and no routine is left to run.
TEST_F(MoveHelperTest, AFirstFrameLongerThanTheMoveReachesTheTargetInsideTheStart) {
    driver.Tick(0.12);
    owner.StartRoutine(MoveHelper::DoLocalMove(target, {30.0f, -40.0f}));
    EXPECT_EQ(target.Rect().anchoredPosition, (Point2{30.0f, -40.0f}));
    EXPECT_EQ(owner.RunningRoutineCount(), 0u);
}

// Each frame is 0.04 / 0.1 = 40 % of the way. From x = 10 to 20 that gives 14, then 18, and the
// third step would be at 120 %, so it is held to the exact target.
TEST_F(MoveHelperTest, MoveStartsWhereTheTargetIsWhenItFirstRunsAndStepsByFrameShares) {
    target.Rect().anchoredPosition = {10.0f, 0.0f};
    driver.Tick(0.04);
    owner.StartRoutine(MoveHelper::DoLocalMove(target, {20.0f, 10.0f}));
    EXPECT_NEAR(target.Rect().anchoredPosition.x, 14.0f, 1e-4f);
    EXPECT_NEAR(target.Rect().anchoredPosition.y, 4.0f, 1e-4f);
    driver.Tick(0.04);
    EXPECT_NEAR(target.Rect().anchoredPosition.x, 18.0f, 1e-4f);
    driver.Tick(0.04);
    EXPECT_EQ(target.Rect().anchoredPosition, (Point2{20.0f, 10.0f}));
}

TEST_F(MoveHelperTest, AnEasedMoveSpeedsUpAndStillEndsOnTime) {
    int completions = 0;
    driver.Tick(0.04);
    owner.StartRoutine(MoveHelper::DoLocalMove(
        target, {0.0f, -100.0f}, 0.1f, [&] { ++completions; }, Easing::EaseIn));
    // The easing squares the share of time: 0.4 gives 0.16 and 0.8 gives 0.64, hence -16 and -64.
    // The end still falls in the third step because the easing changes the path and not the
    // duration.
    EXPECT_NEAR(target.Rect().anchoredPosition.y, -16.0f, 1e-4f);  // 0.4² of the way
    driver.Tick(0.04);
    EXPECT_NEAR(target.Rect().anchoredPosition.y, -64.0f, 1e-4f);
    EXPECT_EQ(completions, 0);
    driver.Tick(0.04);
    EXPECT_EQ(target.Rect().anchoredPosition, (Point2{0.0f, -100.0f}));
    EXPECT_EQ(completions, 1);
}

// The scale starts at 1, so 40 % of the way to 2 is 1.4 and 40 % of the way to 3 is 1.8; at 80 %
// they are 1.8 and 2.6.
TEST_F(MoveHelperTest, ScaleWritesTwoFractionsThenTheExactEndInItsThirdStep) {
    driver.Tick(0.04);
    owner.StartRoutine(MoveHelper::DoLocalScale(target, {2.0f, 3.0f, 1.0f}));
    EXPECT_NEAR(target.Rect().localScale.x, 1.4f, 1e-5f);
    EXPECT_NEAR(target.Rect().localScale.y, 1.8f, 1e-5f);
    driver.Tick(0.04);
    EXPECT_NEAR(target.Rect().localScale.x, 1.8f, 1e-5f);
    EXPECT_NEAR(target.Rect().localScale.y, 2.6f, 1e-5f);
    driver.Tick(0.04);
    EXPECT_EQ(target.Rect().localScale, (Point3{2.0f, 3.0f, 1.0f}));
    EXPECT_EQ(owner.RunningRoutineCount(), 0u);
}

TEST_F(MoveHelperTest, RotationWritesThreeFractionsThenTheExactTargetAndCompletesOnce) {
    const Rotation end = Rotation::FromEulerZ(90.0f);
    int completions = 0;
    driver.Tick(0.04);
    owner.StartRoutine(MoveHelper::DoRotation(target, end, [&] { ++completions; }));
    // A turn takes 0.15 s, so frames of 0.04 s give three partial steps and a fourth that passes
    // the end. The first round checks the step made inside the start, before the loop has ticked.
    for (float fraction : {0.04f / 0.15f, 0.08f / 0.15f, 0.12f / 0.15f}) {
        Rotation expected = Nlerp(Rotation::Identity(), end, fraction);
        EXPECT_NEAR(target.Rect().localRotation.z, expected.z, 1e-4f) << fraction;
        EXPECT_NEAR(target.Rect().localRotation.w, expected.w, 1e-4f) << fraction;
        EXPECT_EQ(completions, 0);
        driver.Tick(0.04);
    }
    EXPECT_EQ(target.Rect().localRotation, end);
    EXPECT_EQ(completions, 1);
    // Extra frames show that the completion does not run again.
    driver.RunFrames(5, 0.04);
    EXPECT_EQ(completions, 1);
}

TEST_F(MoveHelperTest, RotationWithoutCompletionEnds) {
    driver.Tick(0.05);
    owner.StartRoutine(MoveHelper::DoRotation(target, Rotation::FromEulerZ(45.0f), {}));
    // The start and three frames make 0.2 s, well past the 0.15 s of the turn, so rounding at the
    // exact end does not matter.
    driver.RunFrames(3, 0.05);
    EXPECT_EQ(target.Rect().localRotation, Rotation::FromEulerZ(45.0f));
    EXPECT_EQ(owner.RunningRoutineCount(), 0u);
}

TEST_F(MoveHelperTest, LerpHandsEveryStepAndFinallyTheTargetToItsCallback) {
    std::vector<Point2> values;
    driver.Tick(0.04);
    owner.StartRoutine(
        MoveHelper::DoLerp({0.0f, 0.0f}, {10.0f, -10.0f}, [&](Point2 v) { values.push_back(v); }));
    // Two frames would finish the tween; the other two show that the callback gets no value after
    // the target.
    driver.RunFrames(4, 0.04);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(values[0].x, 4.0f, 1e-4f);
    EXPECT_NEAR(values[1].y, -8.0f, 1e-4f);
    EXPECT_EQ(values[2], (Point2{10.0f, -10.0f}));
}

// After the start and one frame 0.08 s of 0.1 s have passed, so the routine must still be running;
// the next frame ends it.
TEST_F(MoveHelperTest, LerpWithoutCallbackStillRunsItsFullDuration) {
    driver.Tick(0.04);
    owner.StartRoutine(MoveHelper::DoLerp({0.0f, 0.0f}, {1.0f, 1.0f}, {}));
    driver.Tick(0.04);
    EXPECT_EQ(owner.RunningRoutineCount(), 1u);
    driver.Tick(0.04);
    EXPECT_EQ(owner.RunningRoutineCount(), 0u);
}

// The start covers 40 units. The held frames add nothing, and afterwards the move goes on from 40
// rather than jumping ahead by the time that passed.
TEST_F(MoveHelperTest, TweensFreezeWhileTheTimeScaleIsZero) {
    driver.Tick(0.04);
    owner.StartRoutine(MoveHelper::DoLocalMove(target, {100.0f, 0.0f}));
    driver.GetEngine().HoldTime("test", true);
    driver.RunFrames(30, 0.04);
    EXPECT_NEAR(target.Rect().anchoredPosition.x, 40.0f, 1e-4f);
    driver.GetEngine().HoldTime("test", false);
    driver.RunFrames(2, 0.04);
    EXPECT_EQ(target.Rect().anchoredPosition.x, 100.0f);
}

// The routine goes away with its owner and the completion is dropped, so work that must happen
// cannot rest on a tween of an object that may be destroyed.
TEST_F(MoveHelperTest, DestroyingTheOwnerEndsTheTweenWithoutItsCompletion) {
    int completions = 0;
    driver.Tick(0.04);
    owner.StartRoutine(
        MoveHelper::DoRotation(target, Rotation::FromEulerZ(90.0f), [&] { ++completions; }));
    ViewObject::Destroy(owner);
    driver.RunFrames(10, 0.04);
    EXPECT_EQ(completions, 0);
}

// The owner lives on here, so the routine itself has to notice that its target is gone. It then
// ends early and without its completion.
TEST_F(MoveHelperTest, ATargetThatDiesEndsATweenRunningOnAnotherObject) {
    int completions = 0;
    ViewObject& other = Instantiate({"Other", {}, nullptr});
    driver.Tick(0.04);
    owner.StartRoutine(MoveHelper::DoLocalMove(other, {50.0f, 0.0f}, 0.1f, [&] { ++completions; }));
    ViewObject::DestroyImmediate(other);
    driver.RunFrames(5, 0.04);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(owner.RunningRoutineCount(), 0u);
}

// A zero delay still waits for the next frame, so a caller can finish its own work before the
// callback runs.
TEST_F(MoveHelperTest, DelayedCallNeverFiresInsideTheCallEvenForZero) {
    int calls = 0;
    MoveHelper::DelayedCall(owner, 0.0f, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    driver.Tick();
    EXPECT_EQ(calls, 1);
}

TEST_F(MoveHelperTest, DelayedCallWaitsScaledTimeAndHoldsWhileTheTimeScaleIsZero) {
    int calls = 0;
    MoveHelper::DelayedCall(owner, 0.25f, [&] { ++calls; });
    driver.GetEngine().HoldTime("test", true);
    driver.RunFrames(100, 0.05);
    EXPECT_EQ(calls, 0);
    driver.GetEngine().HoldTime("test", false);
    // Four frames make 0.2 s of the 0.25 s, and the fifth completes it; the 100 held frames count
    // for nothing.
    driver.RunFrames(4, 0.05);
    EXPECT_EQ(calls, 0);
    driver.Tick(0.05);
    EXPECT_EQ(calls, 1);
    // An empty callback is allowed: the wait runs out and its routine ends.
    MoveHelper::DelayedCall(owner, 0.1f, {});
    driver.RunFrames(3, 0.05);
    EXPECT_EQ(owner.RunningRoutineCount(), 0u);
}

// With less motion a long move and a turn end within a few frames, still stepping from where
// they started and completing once, in the order they were started; a delayed call keeps its
// delay, as the game's timing hangs on it.
TEST_F(MoveHelperTest, ReducedMotionEndsTweensWithinAFewFramesAndKeepsDelays) {
    ReducedMotion::SetIsOn(true);
    std::vector<std::string> order;
    driver.Tick(0.02);
    owner.StartRoutine(MoveHelper::DoLocalMove(
        target, {0.0f, -100.0f}, 0.6f, [&] { order.push_back("move"); }, Easing::EaseIn));
    // The start has used one frame of 0.02 s, so the move has to be under way but not yet
    // finished; a jump straight to the end would fail here.
    EXPECT_LT(target.Rect().anchoredPosition.y, 0.0f);
    EXPECT_GT(target.Rect().anchoredPosition.y, -100.0f);
    owner.StartRoutine(MoveHelper::DoRotation(target, Rotation::FromEulerZ(90.0f),
                                              [&] { order.push_back("turn"); }));
    // The delay begins to count with the next tick, so 0.1 s takes five frames of 0.02 s, while
    // the two tweens are done after two.
    MoveHelper::DelayedCall(owner, 0.1f, [&] { order.push_back("delay"); });
    driver.Tick(0.02);
    EXPECT_TRUE(order.empty());
    driver.Tick(0.02);  // t = 0.06 ≥ ReducedMotion::ShortSeconds
    EXPECT_EQ(order, (std::vector<std::string>{"move", "turn"}));
    EXPECT_EQ(target.Rect().anchoredPosition, (Point2{0.0f, -100.0f}));
    EXPECT_NEAR(target.Rect().localRotation.EulerAngles().z, 90.0f, 1e-3f);
    driver.RunFrames(2, 0.02);
    EXPECT_EQ(order.size(), 2u);
    driver.Tick(0.02);  // 0.1 s after the call
    EXPECT_EQ(order.back(), "delay");
}

}  // namespace
}  // namespace quorvel
