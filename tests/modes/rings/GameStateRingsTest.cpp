// The rings mode's record: its cells are shared with whoever holds them, its list of them is not.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "modes/rings/GameStateRings.h"

namespace quorvel {
namespace {

TEST(GameStateRingsTest, RingCellsAreSharedButTheListIsNot) {
    GameStateRings state;
    state.SetRings({std::make_shared<RingState>(RingState{{1, 0, 2}})});
    GameStateRings::Rings taken = state.GetRings();
    taken[0]->State[1] = 5;
    EXPECT_EQ(state.GetRings()[0]->State, (std::vector<int>{1, 5, 2}));
    taken.push_back(std::make_shared<RingState>());
    EXPECT_EQ(state.GetRings().size(), 1u);
    EXPECT_NE(state.ToJson().find(R"("rings":[{"State":[1,5,2]}])"), std::string::npos);
}

TEST(GameStateRingsTest, ANullCellIsRefused) {
    GameStateRings state;
    EXPECT_THROW(state.SetRings({std::make_shared<RingState>(), nullptr}), std::invalid_argument);
    EXPECT_TRUE(state.GetRings().empty());
}

}  // namespace
}  // namespace quorvel
