/*
 * Pins the ranges and repeatability of the random source under fixed seeds: integers exclude the
 * upper bound, floats may reach it, and a seed replays its sequence.
 */
#include <gtest/gtest.h>

#include "engine/Random.h"

namespace quorvel {
namespace {

TEST(Random, IntegerRangeExcludesTheUpperBoundAndAnEmptyRangeGivesTheLowerBound) {
    Random::Seed(7);
    bool seen[3] = {};
    for (int i = 0; i < 1000; ++i) {
        int v = Random::Range(1, 4);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 4);
        // The index v - 1 stays inside seen only because the two asserts above leave the test on a
        // value outside 1 to 3.
        seen[v - 1] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(Random, FloatsStayInTheClosedRangeAndTheSameSeedRepeats) {
    Random::Seed(42);
    std::vector<float> first;
    for (int i = 0; i < 100; ++i) {
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        first.push_back(v);
    }
    Random::Seed(42);
    for (float v : first) EXPECT_EQ(Random::Value(), v);
    EXPECT_EQ(Random::Range(1.0f, 1.0f), 1.0f);
    float pitch = Random::Range(0.9f, 1.1f);
    EXPECT_GE(pitch, 0.9f);
    EXPECT_LE(pitch, 1.1f);
}

}  // namespace
}  // namespace quorvel
