/*
 * Drives coroutines through the headless driver and checks when each part of them runs.
 * StartRoutine runs a body up to its first co_await at once, and the later parts run as the
 * driver's frames end their waits. The small coroutines write to a log or a counter, from which a
 * test reads the order of resumption. Covered are the waits, the ways to stop a routine, routines
 * that destroy their owner or start another, and FinishRoutines, which runs routines to their ends
 * without frames passing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/HeadlessDriver.h"
#include "engine/Engine.h"

namespace quorvel {
namespace {

// The coroutine keeps only the pointer, so the vector must outlive the waits. The three entries
// mark its three parts, split by the two awaits.
Routine Steps(std::vector<std::string>* log, double seconds) {
    log->push_back("first");
    co_await WaitSeconds{seconds};
    log->push_back("after wait");
    co_await NextFrame{};
    log->push_back("done");
}

Routine UntilFlag(std::vector<std::string>* log, const bool* flag) {
    co_await WaitUntil{[flag] { return *flag; }};
    log->push_back("flag");
}

struct RoutineTest : ::testing::Test {
    HeadlessDriver driver;
    std::vector<std::string> log;
    // Declared after driver because members are constructed in order, so the driver exists when
    // Instantiate runs.
    ViewObject& owner = Instantiate({"Owner", {}, nullptr});
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndZeroWaitResumesNextFrame) {
    owner.StartRoutine(Steps(&log, 0.0));
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    driver.Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "after wait"}));
    driver.Tick();
    EXPECT_EQ(log.back(), "done");
    EXPECT_EQ(owner.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, WaitSecondsCountsScaledFramesAndFreezesAtTimeScaleZero) {
    owner.StartRoutine(Steps(&log, 0.25));
    // Fourteen frames of 1/60 s come to about 0.233 s, just short of the wait.
    driver.RunFrames(14);
    EXPECT_EQ(log.size(), 1u);
    driver.GetEngine().HoldTime("test", true);
    // These 120 frames last two seconds unscaled, so a wait that ignored the hold would end here.
    driver.RunFrames(120);
    EXPECT_EQ(log.size(), 1u);
    driver.GetEngine().HoldTime("test", false);
    driver.Tick();  // the 15th frame of 1/60 s reaches 0.25 s
    EXPECT_EQ(log.back(), "after wait");
}

TEST_F(RoutineTest, WaitUntilIsCheckedOncePerFrame) {
    bool flag = false;
    owner.StartRoutine(UntilFlag(&log, &flag));
    driver.RunFrames(3);
    EXPECT_TRUE(log.empty());
    flag = true;
    // Setting the flag resumes nothing by itself; the condition is looked at again only in the
    // next frame.
    EXPECT_TRUE(log.empty());
    driver.Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"flag"}));
}

struct StopCase {
    const char* name;
    void (*stop)(ViewObject&, HeadlessDriver&);
};

class RoutineStopTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(RoutineStopTest, EndsWithoutRunningAnotherLine) {
    HeadlessDriver driver;
    std::vector<std::string> log;
    ViewObject& owner = Instantiate({"Owner", {}, nullptr});
    owner.StartRoutine(Steps(&log, 0.1));
    GetParam().stop(owner, driver);
    // Thirty frames are 0.5 s, well past the 0.1 s wait, so a routine still alive would have
    // logged its other two lines.
    driver.RunFrames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

// Each case stops the routine during its wait. DeactivateParent relies on a newly instantiated
// object having a parent.
INSTANTIATE_TEST_SUITE_P(
    Routine, RoutineStopTest,
    ::testing::Values(
        StopCase{"StopAllRoutines", [](ViewObject& o, HeadlessDriver&) { o.StopAllRoutines(); }},
        StopCase{"Deactivate", [](ViewObject& o, HeadlessDriver&) { o.SetActive(false); }},
        StopCase{"DeactivateParent",
                 [](ViewObject& o, HeadlessDriver&) { o.Parent()->SetActive(false); }},
        StopCase{"Destroy", [](ViewObject& o, HeadlessDriver&) { ViewObject::Destroy(o); }},
        StopCase{"DestroyImmediate",
                 [](ViewObject& o, HeadlessDriver&) { ViewObject::DestroyImmediate(o); }}),
    [](const auto& info) { return std::string(info.param.name); });

Routine DestroysItsOwner(ViewObject* owner, int* after) {
    co_await NextFrame{};
    ViewObject::DestroyImmediate(*owner);
    ++*after;  // the frame of a running routine survives until it suspends
    co_await NextFrame{};
    ++*after;
}

TEST_F(RoutineTest, RoutineMayDestroyItsOwnObject) {
    int after = 0;
    owner.StartRoutine(DestroysItsOwner(&owner, &after));
    driver.RunFrames(3);
    // One, not two: the line after the destruction still runs, but the routine is not resumed from
    // its second wait in the later frames.
    EXPECT_EQ(after, 1);
}

Routine StartsAnother(ViewObject* owner, std::vector<std::string>* log) {
    co_await NextFrame{};
    owner->StartRoutine(Steps(log, 0.0));
}

TEST_F(RoutineTest, RoutineStartedByARoutineRunsItsFirstStepAtOnceAndTheRestLater) {
    owner.StartRoutine(StartsAnother(&owner, &log));
    driver.Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    driver.Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "after wait"}));
}

TEST_F(RoutineTest, InactiveObjectDropsANewRoutine) {
    owner.SetActive(false);
    owner.StartRoutine(Steps(&log, 0.0));
    // Empty even of "first": calling Steps only creates the coroutine, and its body waits for
    // StartRoutine to run it.
    EXPECT_TRUE(log.empty());
}

// The string is taken by value so that the coroutine holds its own copy across the wait; a
// reference to the caller's temporary would dangle.
Routine Says(std::vector<std::string>* log, std::string what, double seconds) {
    co_await WaitSeconds{seconds};
    log->push_back(what);
}

Routine Forever(int* rounds) {
    for (;;) {
        ++*rounds;
        co_await NextFrame{};
    }
}

// Finishing a board's routines runs them, and nothing else, to their ends at once: those it
// starts too, in the order their waits would have ended, though time is held; the frame's own
// time is left as it was.
TEST_F(RoutineTest, FinishingRunsTheRoutinesUnderAnObjectToTheirEndsInTheirOrder) {
    ViewObject& board = owner.CreateChild("Board");
    ViewObject& other = Instantiate({"Other", {}, nullptr});
    board.StartRoutine(Says(&log, "late", 0.5));
    board.StartRoutine(StartsAnother(&board, &log));
    owner.StartRoutine(Says(&log, "early", 0.2));
    other.StartRoutine(Says(&log, "elsewhere", 5.0));
    // This frame resumes StartsAnother, whose new routine logs "first" at once, so that entry is
    // there before FinishRoutines is called.
    driver.Tick();
    Engine& engine = driver.GetEngine();
    engine.HoldTime("pause", true);
    const float frame = engine.deltaTime;
    const long frames = engine.frameCount;
    engine.FinishRoutines(owner);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "after wait", "done", "early", "late"}));
    EXPECT_EQ(board.RunningRoutineCount() + owner.RunningRoutineCount(), 0u);
    EXPECT_EQ(other.RunningRoutineCount(), 1u);
    EXPECT_EQ(engine.deltaTime, frame);
    EXPECT_EQ(engine.frameCount, frames);
}

TEST_F(RoutineTest, FinishingGivesUpOnARoutineThatNeverEnds) {
    int rounds = 0;
    owner.StartRoutine(Forever(&rounds));
    driver.GetEngine().FinishRoutines(owner);
    // One round runs inside StartRoutine and 3600 more inside FinishRoutines, which then returns
    // and leaves the routine running.
    EXPECT_EQ(rounds, 1 + 60 * 60);
    EXPECT_EQ(owner.RunningRoutineCount(), 1u);
}

}  // namespace
}  // namespace quorvel
