/*
 * Pins down the state of one game: how its score and best score move together, who is told, and
 * the exact JSON it is saved as. A score write settles the best score first and then calls the
 * StateUpdate listeners, while the other setters tested here stay silent. Members are saved in a
 * fixed order, so the tests compare whole strings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "progress/GameState.h"

namespace quorvel {
namespace {

TEST(GameStateTest, NewStateSavesItsDefaultsInOrder) {
    EXPECT_EQ(GameState().ToJson(),
              R"({"score":0,"topScore":0,"field":[],"isGameOver":false,"themeId":""})");
}

TEST(GameStateTest, AddedPointsSaturateAtBothEnds) {
    GameState state;
    int updates = 0;
    Subscription counting = state.StateUpdate().Subscribe([&] { ++updates; });
    // Two below the largest int, so adding 5 would overflow; the score stops at 2147483647
    // instead.
    state.SetScore(2147483647 - 2);
    state.AddScore(5);
    EXPECT_EQ(state.Score(), 2147483647);
    EXPECT_EQ(state.TopScore(), 2147483647);
    state.AddScore(2147483647);
    EXPECT_EQ(state.Score(), 2147483647);
    state.AddScore(-2147483647);
    EXPECT_EQ(state.Score(), 0);
    // The smallest int, written as a subtraction because 2147483648 does not fit an int. The score
    // stays at 0.
    state.AddScore(-2147483647 - 1);
    EXPECT_EQ(state.Score(), 0);
    state.AddScore(7);
    EXPECT_EQ(state.Score(), 7);
    EXPECT_EQ(state.TopScore(), 2147483647);
    // One SetScore and five AddScore calls: writes that leave the score unchanged are announced as
    // well.
    EXPECT_EQ(updates, 6);
    EXPECT_EQ(state.ToJson(),
              R"({"score":7,"topScore":2147483647,"field":[],"isGameOver":false,"themeId":""})");
}

TEST(GameStateTest, BestScoreOnlyGrowsAndEveryScoreWriteIsAnnounced) {
    GameState state;
    state.SetScore(3);  // no listener yet: nothing to call, nothing breaks
    int updates = 0;
    Subscription subscription = state.StateUpdate().Subscribe([&] {
        ++updates;
        // Were listeners called too early, the write of 10 would still show a best score of 3.
        EXPECT_EQ(state.TopScore(), 10);  // raised after the best score is settled
    });
    state.SetScore(10);
    state.SetScore(4);
    EXPECT_EQ(state.Score(), 4);
    EXPECT_EQ(state.TopScore(), 10);
    EXPECT_EQ(updates, 2);
    state.SetScore(4);
    EXPECT_EQ(updates, 3);
}

TEST(GameStateTest, PlainFieldsNeitherAnnounceNorChangeTheScore) {
    GameState state;
    int updates = 0;
    Subscription subscription = state.StateUpdate().Subscribe([&] { ++updates; });
    state.SetIsGameOver(true);
    state.SetThemeId("Neon");
    state.SetField({1, 2});
    EXPECT_EQ(updates, 0);
    EXPECT_TRUE(state.IsGameOver());
    EXPECT_EQ(state.ThemeId(), "Neon");
}

TEST(GameStateTest, SavedTextHasEveryMemberInOrderAndReadsBack) {
    const std::string saved =
        R"({"score":7,"topScore":12,"field":[0,3,1,0],"isGameOver":true,"themeId":"Dark \"night\""})";
    GameState state;
    // Going up to 12 and back to 7 is what makes the best score differ from the score.
    state.SetScore(12);
    state.SetScore(7);
    state.SetField({0, 3, 1, 0});
    state.SetIsGameOver(true);
    state.SetThemeId("Dark \"night\"");
    EXPECT_EQ(state.ToJson(), saved);
    GameState read;
    ASSERT_TRUE(read.ReadJson(saved));
    // The round trip also covers the escaped quotes in the theme name.
    EXPECT_EQ(read.ToJson(), saved);
    EXPECT_EQ(read.TopScore(), 12);
}

// The field is copied on the way in and on the way out.
TEST(GameStateTest, TheFieldNeverSharesStorageWithTheCaller) {
    GameState state;
    std::vector<int> given{1, 2, 3};
    state.SetField(given);
    // Would show up in the state if SetField had kept the caller's storage.
    given[0] = 99;
    EXPECT_EQ(state.GetField(), (std::vector<int>{1, 2, 3}));
    std::vector<int> taken = state.GetField();
    taken[1] = 99;
    EXPECT_EQ(state.GetField(), (std::vector<int>{1, 2, 3}));
}

TEST(GameStateTest, MembersOfOtherKindsAreIgnored) {
    GameState base;
    // Members that a plain GameState does not have neither make the read fail nor come back when
    // it is saved.
    ASSERT_TRUE(base.ReadJson(R"({"score":2,"topScore":2,"nextBricks":[1],"colors":3})"));
    EXPECT_EQ(base.ToJson(),
              R"({"score":2,"topScore":2,"field":[],"isGameOver":false,"themeId":""})");
}

}  // namespace
}  // namespace quorvel
