#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "modes/blocks/GameState1010.h"
#include "modes/dice/GameStateMerged.h"
#include "modes/falling/GameState2048Bricks.h"
#include "modes/rings/GameStateRings.h"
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
    state.SetScore(2147483647 - 2);
    state.AddScore(5);
    EXPECT_EQ(state.Score(), 2147483647);
    EXPECT_EQ(state.TopScore(), 2147483647);
    state.AddScore(2147483647);
    EXPECT_EQ(state.Score(), 2147483647);
    state.AddScore(-2147483647);
    EXPECT_EQ(state.Score(), 0);
    state.AddScore(-2147483647 - 1);
    EXPECT_EQ(state.Score(), 0);
    state.AddScore(7);
    EXPECT_EQ(state.Score(), 7);
    EXPECT_EQ(state.TopScore(), 2147483647);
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

// Each kind's lists are copied on the way in and on the way out.
struct ListAccess {
    const char* name;
    std::function<std::unique_ptr<GameState>()> make;
    std::function<void(GameState&, const std::vector<int>&)> set;
    std::function<std::vector<int>(const GameState&)> get;
};

std::vector<ListAccess> IntLists() {
    return {
        {"field", [] { return std::make_unique<GameState>(); },
         [](GameState& s, const std::vector<int>& v) { s.SetField(v); },
         [](const GameState& s) { return s.GetField(); }},
        {"figures", [] { return std::make_unique<GameState1010>(); },
         [](GameState& s, const std::vector<int>& v) {
             static_cast<GameState1010&>(s).SetFigures(v);
         },
         [](const GameState& s) { return static_cast<const GameState1010&>(s).GetFigures(); }},
        {"figureIndexes", [] { return std::make_unique<GameState1010>(); },
         [](GameState& s, const std::vector<int>& v) {
             static_cast<GameState1010&>(s).SetFigureIndexes(v);
         },
         [](const GameState& s) {
             return static_cast<const GameState1010&>(s).GetFigureIndexes();
         }},
        {"nextBricks", [] { return std::make_unique<GameStateMerged>(); },
         [](GameState& s, const std::vector<int>& v) {
             static_cast<GameStateMerged&>(s).SetNextBricks(v);
         },
         [](const GameState& s) { return static_cast<const GameStateMerged&>(s).GetNextBricks(); }},
        {"nextRing", [] { return std::make_unique<GameStateRings>(); },
         [](GameState& s, const std::vector<int>& v) {
             static_cast<GameStateRings&>(s).SetNextRings(v);
         },
         [](const GameState& s) { return static_cast<const GameStateRings&>(s).GetNextRings(); }},
    };
}

TEST(GameStateTest, ListsNeverShareStorageWithTheCaller) {
    for (const ListAccess& list : IntLists()) {
        SCOPED_TRACE(list.name);
        auto state = list.make();
        std::vector<int> given{1, 2, 3};
        list.set(*state, given);
        given[0] = 99;
        EXPECT_EQ(list.get(*state), (std::vector<int>{1, 2, 3}));
        std::vector<int> taken = list.get(*state);
        taken[1] = 99;
        EXPECT_EQ(list.get(*state), (std::vector<int>{1, 2, 3}));
    }
    GameState1010 blocks;
    std::vector<float> rotations{90.0f};
    blocks.SetFigureRotations(rotations);
    rotations[0] = 0.0f;
    blocks.GetFigureRotations()[0] = 180.0f;
    EXPECT_EQ(blocks.GetFigureRotations(), (std::vector<float>{90.0f}));
}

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

// Each kind saves the base members first, then its own, in declaration order, and reads its
// saved text back to the same record.
struct KindCase {
    const char* name;
    std::function<std::unique_ptr<GameState>()> make;
    std::function<void(GameState&)> fill;
    const char* saved;
};

std::vector<KindCase> Kinds() {
    auto base = [](GameState& s) {
        s.SetScore(12);
        s.SetScore(7);
        s.SetField({0, 3, 1, 0});
        s.SetIsGameOver(true);
        s.SetThemeId("Dark \"night\"");
    };
    const std::string head =
        R"({"score":7,"topScore":12,"field":[0,3,1,0],"isGameOver":true,"themeId":"Dark \"night\"")";
    static std::vector<std::string> texts = {
        head + "}",
        head + R"(,"figures":[4,0,17],"figureRotations":[0.1,90.0,-270.5],"figureIndexes":[2,1,0],)"
               R"("colorIndexBase":1})",
        head + R"(,"currentBrick":{"x":3,"y":-1},"nextBrick":64})",
        head + R"(,"nextBricks":[6,1]})",
        head + R"(,"rings":[{"State":[1,0,2]},{"State":[]}],"nextRing":[0,3,0],"colors":5})",
    };
    return {
        {"GameState", [] { return std::make_unique<GameState>(); }, base, texts[0].c_str()},
        {"GameState1010", [] { return std::make_unique<GameState1010>(); },
         [base](GameState& s) {
             base(s);
             auto& b = static_cast<GameState1010&>(s);
             b.SetFigures({4, 0, 17});
             b.SetFigureRotations({0.1f, 90.0f, -270.5f});
             b.SetFigureIndexes({2, 1, 0});
             b.SetColorIndexBase(1);
         },
         texts[1].c_str()},
        {"GameState2048Bricks", [] { return std::make_unique<GameState2048Bricks>(); },
         [base](GameState& s) {
             base(s);
             auto& b = static_cast<GameState2048Bricks&>(s);
             b.SetCurrentBrick({3, -1});
             b.SetNextBrick(64);
         },
         texts[2].c_str()},
        {"GameStateMerged", [] { return std::make_unique<GameStateMerged>(); },
         [base](GameState& s) {
             base(s);
             static_cast<GameStateMerged&>(s).SetNextBricks({6, 1});
         },
         texts[3].c_str()},
        {"GameStateRings", [] { return std::make_unique<GameStateRings>(); },
         [base](GameState& s) {
             base(s);
             auto& r = static_cast<GameStateRings&>(s);
             r.SetRings({std::make_shared<RingState>(RingState{{1, 0, 2}}),
                         std::make_shared<RingState>()});
             r.SetNextRings({0, 3, 0});
             r.SetColors(5);
         },
         texts[4].c_str()},
    };
}

TEST(GameStateKindsTest, SavedTextHasEveryMemberInOrderAndReadsBack) {
    for (const KindCase& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        auto state = kind.make();
        kind.fill(*state);
        EXPECT_EQ(state->ToJson(), kind.saved);
        auto read = kind.make();
        ASSERT_TRUE(read->ReadJson(kind.saved));
        EXPECT_EQ(read->ToJson(), kind.saved);
        EXPECT_EQ(read->TopScore(), 12);
    }
}

TEST(GameStateKindsTest, MissingMembersKeepTheirDefaults) {
    GameStateMerged dice;
    ASSERT_TRUE(dice.ReadJson(R"({"score":5,"field":[1,2,3]})"));
    EXPECT_TRUE(dice.GetNextBricks().empty());
    EXPECT_EQ(dice.ToJson(),
              R"({"score":5,"topScore":0,"field":[1,2,3],"isGameOver":false,"themeId":"",)"
              R"("nextBricks":[]})");

    // A block board saved before the base was stored holds plain colour indices.
    GameState1010 blocks;
    ASSERT_TRUE(blocks.ReadJson(R"({"field":[0,3],"figures":[1,-1,2]})"));
    EXPECT_EQ(blocks.ColorIndexBase(), 0);

    GameState2048Bricks falling;
    falling.SetCurrentBrick({7, 7});
    ASSERT_TRUE(falling.ReadJson(R"({"currentBrick":{"x":2}})"));
    EXPECT_EQ(falling.CurrentBrick(), (GridCoord{2, 7}));

    GameStateRings rings;
    ASSERT_TRUE(rings.ReadJson(R"({"rings":[{},{"State":[1]}]})"));
    ASSERT_EQ(rings.GetRings().size(), 2u);
    EXPECT_TRUE(rings.GetRings()[0]->State.empty());
    EXPECT_EQ(rings.GetRings()[1]->State, (std::vector<int>{1}));
}

TEST(GameStateKindsTest, MembersOfOtherKindsAreIgnored) {
    GameState base;
    ASSERT_TRUE(base.ReadJson(R"({"score":2,"nextBricks":[1],"colors":3})"));
    EXPECT_EQ(base.ToJson(),
              R"({"score":2,"topScore":0,"field":[],"isGameOver":false,"themeId":""})");
}

TEST(GameStateKindsTest, FloatsSaveAsTheirShortestExactText) {
    GameState1010 blocks;
    blocks.SetFigureRotations({0.1f, 1.0f / 3.0f, 3.4028235e38f, -0.0f});
    std::string text = blocks.ToJson();
    GameState1010 read;
    ASSERT_TRUE(read.ReadJson(text));
    EXPECT_EQ(read.GetFigureRotations(), blocks.GetFigureRotations());
    EXPECT_NE(text.find(R"("figureRotations":[0.1,0.33333334,3.4028235e+38,-0.0])"),
              std::string::npos)
        << text;
}

}  // namespace
}  // namespace quorvel
