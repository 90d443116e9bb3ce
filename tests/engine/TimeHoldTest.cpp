/*
 * Checks that game time stands still while at least one named reason holds it, and that reloading
 * the scene drops the holds.
 */
#include <gtest/gtest.h>

#include "backends/headless/HeadlessDriver.h"
#include "engine/Time.h"

namespace quorvel {
namespace {

TEST(TimeHold, TimeRunsOnlyWhileNoReasonHoldsIt) {
    HeadlessDriver driver;
    Engine& engine = driver.GetEngine();
    engine.HoldTime("LockedMode", true);
    engine.HoldTime("Pause", true);
    driver.Tick();
    EXPECT_EQ(Time::DeltaTime(), 0.0f);

    // Resuming from the pause must not unfreeze the locked mode.
    engine.HoldTime("Pause", false);
    driver.Tick();
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    // Holding stops only scaled time; the unscaled frame time goes on.
    EXPECT_GT(Time::UnscaledDeltaTime(), 0.0f);

    // Holding one reason twice is one hold.
    engine.HoldTime("LockedMode", true);
    // The reason was already held from the start, so a counter would stand at 2 and this single
    // release would leave time stopped.
    engine.HoldTime("LockedMode", false);
    driver.Tick();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), static_cast<float>(HeadlessDriver::FrameSeconds));
}

TEST(TimeHold, AReloadedSceneStartsWithTimeRunning) {
    HeadlessDriver driver;
    Engine& engine = driver.GetEngine();
    engine.SetSceneBuilder([] {});
    engine.HoldTime("Minimised", true);
    engine.ReloadScene();
    driver.Tick();
    EXPECT_FALSE(engine.IsTimeHeld("Minimised"));
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace quorvel
