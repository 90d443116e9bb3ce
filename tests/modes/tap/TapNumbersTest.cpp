// The numbers of new bricks, drawn through the seeded random source by playing: a board of 1s
// with one larger brick in the top right corner; a tap merges all the 1s into the corner
// opposite, the larger brick falls to the bottom and 28 new bricks fill the rest. Played again
// from the same save until about 800 numbers are drawn.

#include <map>

#include "TapModeFixture.h"
#include "engine/Random.h"

namespace quorvel {
namespace {

struct DrawCase {
    const char* name;
    int largest;  // the one brick above 1 on the board
    int top;      // new numbers run from 1 to this

    friend void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }
};

class TapNumbersTest : public TapModeFixture, public ::testing::WithParamInterface<DrawCase> {
protected:
    static constexpr int Rounds = 29;
};

TEST_P(TapNumbersTest, NewNumbersFollowTheLargestOnTheBoardWithEqualOdds) {
    const DrawCase& c = GetParam();
    Random::Seed(16);
    const std::string corner = "1 1 1 1 " + std::to_string(c.largest);
    const Picture board = {corner, "1 1 1 1 1", "1 1 1 1 1", "1 1 1 1 1", "1 1 1 1 1", "1 1 1 1 1"};
    std::map<int, int> counts;
    int draws = 0;
    for (int round = 0; round < Rounds; ++round) {
        Save(board);
        Build();
        TapAndSettle(0, 0);
        ASSERT_EQ(At(0, 0), 2);
        ASSERT_EQ(At(4, 0), c.largest);
        for (int x = 0; x < Columns; ++x) {
            for (int y = 0; y < Rows; ++y) {
                if ((x == 0 || x == 4) && y == 0) continue;
                ++counts[At(x, y)];
                ++draws;
            }
        }
    }
    ASSERT_EQ(counts.begin()->first, 1) << "a new brick below 1";
    ASSERT_EQ(counts.rbegin()->first, c.top) << "the largest new number";
    ASSERT_EQ(counts.size(), static_cast<size_t>(c.top)) << "a number of the range never drawn";
    const double even = static_cast<double>(draws) / c.top;
    for (auto [number, count] : counts) EXPECT_NEAR(count, even, even * 0.25) << number;
}

INSTANTIATE_TEST_SUITE_P(Largest, TapNumbersTest,
                         ::testing::Values(DrawCase{"Three", 3, 3}, DrawCase{"Four", 4, 3},
                                           DrawCase{"Five", 5, 4}, DrawCase{"Six", 6, 5},
                                           DrawCase{"Nine", 9, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvel
