#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/Probabilities.h"
#include "engine/Random.h"

namespace quorvel {
namespace {

struct DrawCase {
    std::vector<float> weights;
    float r;
    int expected;

    friend void PrintTo(const DrawCase& c, std::ostream* os) { *os << "r = " << c.r; }
};

class ProbabilitiesDrawTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(ProbabilitiesDrawTest, ADrawOnABoundaryBelongsToTheLowerIndex) {
    const DrawCase& c = GetParam();
    std::vector<int> values;
    for (size_t i = 0; i < c.weights.size(); ++i) values.push_back(static_cast<int>(i) * 10);
    EXPECT_EQ(Probabilities::ValueAt(values, c.weights, c.r), c.expected) << "r = " << c.r;
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, ProbabilitiesDrawTest,
    ::testing::Values(
        // Zero weights in front: only a draw of exactly 0 picks the first value.
        DrawCase{{0.0f, 0.0f, 5.0f}, 0.0f, 0}, DrawCase{{0.0f, 0.0f, 5.0f}, 1e-6f, 20},
        DrawCase{{0.0f, 0.0f, 5.0f}, 5.0f, 20}, DrawCase{{1.0f, 1.0f}, 0.0f, 0},
        DrawCase{{1.0f, 1.0f}, 1.0f, 0}, DrawCase{{1.0f, 1.0f}, 1.0001f, 10},
        DrawCase{{1.0f, 1.0f}, 2.0f, 10},
        // The last value takes what remains, rounding leftovers and overshoot included.
        DrawCase{{0.1f, 0.2f, 0.7f}, 0.3f + 1e-6f, 20}, DrawCase{{0.5f, 0.5f}, 7.0f, 10},
        // One value is returned without comparing.
        DrawCase{{0.0f}, 3.0f, 0}));

TEST(ProbabilitiesTest, RandomDrawsFollowTheWeights) {
    Random::Seed(7);
    const std::vector<char> values{'a', 'b', 'c'};
    int counts[3] = {};
    for (int i = 0; i < 20000; ++i)
        ++counts[Probabilities::GetRandomValue(values, {1.0f, 3.0f, 0.0f}) - 'a'];
    EXPECT_NEAR(counts[0] / 20000.0, 0.25, 0.02);
    EXPECT_NEAR(counts[1] / 20000.0, 0.75, 0.02);
    // Every draw in [0, sum] is settled by the first two running sums.
    EXPECT_EQ(counts[2], 0);
}

TEST(ProbabilitiesTest, RandomValuesAreIndependentDrawsOfTheRequestedCount) {
    Random::Seed(3);
    const std::vector<std::string> values{"x", "y"};
    EXPECT_TRUE(Probabilities::GetRandomValues(values, {1.0f, 1.0f}, 0).empty());
    std::vector<std::string> drawn = Probabilities::GetRandomValues(values, {1.0f, 1.0f}, 200);
    ASSERT_EQ(drawn.size(), 200u);
    int xs = static_cast<int>(std::count(drawn.begin(), drawn.end(), "x"));
    EXPECT_GT(xs, 60);
    EXPECT_LT(xs, 140);
}

}  // namespace
}  // namespace quorvel
