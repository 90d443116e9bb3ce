// What the modes' saved records share: each kind saves the base members first and its own after
// them, reads its own text back, and keeps its defaults where saved text lacks a member or holds
// one of the wrong type.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/JsonFields.h"
#include "modes/blocks/GameState1010.h"
#include "modes/dice/GameStateMerged.h"
#include "modes/falling/GameState2048Bricks.h"
#include "modes/rings/GameStateRings.h"
#include "progress/GameState.h"

namespace quorvel {
namespace {

// Each kind's lists are copied on the way in and on the way out.
struct ListAccess {
    // Serves only to label a failure in the trace.
    const char* name;
    std::function<std::unique_ptr<GameState>()> make;
    std::function<void(GameState&, const std::vector<int>&)> set;
    std::function<std::vector<int>(const GameState&)> get;
};

// The setters and getters downcast without a check, so each may be given only a record built by
// the make of its own entry.
std::vector<ListAccess> IntLists() {
    return {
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

TEST(GameStateKindsTest, ListsNeverShareStorageWithTheCaller) {
    for (const ListAccess& list : IntLists()) {
        SCOPED_TRACE(list.name);
        auto state = list.make();
        std::vector<int> given{1, 2, 3};
        list.set(*state, given);
        // Changes the caller's vector after the call; a record that had kept a reference to it
        // would now return 99.
        given[0] = 99;
        EXPECT_EQ(list.get(*state), (std::vector<int>{1, 2, 3}));
        std::vector<int> taken = list.get(*state);
        // The same check on the way out: changing the returned list must leave the record's own as
        // it was.
        taken[1] = 99;
        EXPECT_EQ(list.get(*state), (std::vector<int>{1, 2, 3}));
    }
    GameState1010 blocks;
    std::vector<float> rotations{90.0f};
    blocks.SetFigureRotations(rotations);
    rotations[0] = 0.0f;
    // Writes into the returned copy, which is dropped at the end of the statement.
    blocks.GetFigureRotations()[0] = 180.0f;
    EXPECT_EQ(blocks.GetFigureRotations(), (std::vector<float>{90.0f}));
}

// One kind of record with its expected text. The tests put own and defaults straight after the
// base members, so both begin with a comma and end with the brace that closes the object.
struct KindCase {
    const char* name;
    std::function<std::unique_ptr<GameState>()> make;
    // Sets the kind's own members; the base's are set before.
    std::function<void(GameState&)> fill;
    // The saved text after the base members.
    const char* own;
    // The kind's own members as a record without them saves them.
    const char* defaults;
};

std::vector<KindCase> Kinds() {
    return {
        {"GameState1010", [] { return std::make_unique<GameState1010>(); },
         [](GameState& s) {
             auto& b = static_cast<GameState1010&>(s);
             b.SetFigures({4, 0, 17});
             // Chosen for their text: 0.1f has to be saved as 0.1 and not with its float error,
             // and 90.0f keeps its decimal.
             b.SetFigureRotations({0.1f, 90.0f, -270.5f});
             b.SetFigureIndexes({2, 1, 0});
             b.SetColorIndexBase(1);
         },
         R"(,"figures":[4,0,17],"figureRotations":[0.1,90.0,-270.5],"figureIndexes":[2,1,0],)"
         R"("colorIndexBase":1})",
         R"(,"figures":[],"figureRotations":[],"figureIndexes":[],"colorIndexBase":0})"},
        {"GameState2048Bricks", [] { return std::make_unique<GameState2048Bricks>(); },
         [](GameState& s) {
             auto& b = static_cast<GameState2048Bricks&>(s);
             b.SetCurrentBrick({3, -1});
             b.SetNextBrick(64);
         },
         R"(,"currentBrick":{"x":3,"y":-1},"nextBrick":64})",
         R"(,"currentBrick":{"x":0,"y":0},"nextBrick":0})"},
        {"GameStateMerged", [] { return std::make_unique<GameStateMerged>(); },
         [](GameState& s) {
             static_cast<GameStateMerged&>(s).SetNextBricks({6, 1});
         },
         R"(,"nextBricks":[6,1]})", R"(,"nextBricks":[]})"},
        {"GameStateRings", [] { return std::make_unique<GameStateRings>(); },
         [](GameState& s) {
             auto& r = static_cast<GameStateRings&>(s);
             // The second ring has no values yet and still takes its place in the list, saved with
             // an empty State.
             r.SetRings({std::make_shared<RingState>(RingState{{1, 0, 2}}),
                         std::make_shared<RingState>()});
             r.SetNextRings({0, 3, 0});
             r.SetColors(5);
         },
         R"(,"rings":[{"State":[1,0,2]},{"State":[]}],"nextRing":[0,3,0],"colors":5})",
         R"(,"rings":[],"nextRing":[],"colors":0})"},
    };
}

TEST(GameStateKindsTest, SavedTextHasEveryMemberInOrderAndReadsBack) {
    // The base members without a closing brace, which the kind's own part supplies.
    const std::string head =
        R"({"score":7,"topScore":12,"field":[0,3],"isGameOver":false,"themeId":"Dark")";
    for (const KindCase& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const std::string saved = head + kind.own;
        auto state = kind.make();
        // Scoring 12 and then 7 leaves the best at 12, so a mix-up of score and topScore would
        // show in the text.
        state->SetScore(12);
        state->SetScore(7);
        state->SetField({0, 3});
        state->SetThemeId("Dark");
        kind.fill(*state);
        EXPECT_EQ(state->ToJson(), saved);
        auto read = kind.make();
        ASSERT_TRUE(read->ReadJson(saved));
        // Saving the record again compares all its members at once, in a fresh object that could
        // only have them from the text.
        EXPECT_EQ(read->ToJson(), saved);
        EXPECT_EQ(read->TopScore(), 12);
    }
}

TEST(GameStateKindsTest, EveryKindSurvivesWrongMemberTypes) {
    // One text holds wrong values for all the kinds, and each kind looks only at its own. Numbers
    // in quotes are not converted, 1e10 is a number but does not fit an int, and one bad element
    // drops the whole list: [1,"a"] reads as empty, not as [1].
    const std::string wrong =
        R"({"figures":"x","figureRotations":[1,"a"],"figureIndexes":{},"currentBrick":[1,2],)"
        R"("nextBrick":"8","nextBricks":[1,"2"],"rings":[{"State":[1]},3],"nextRing":[true],)"
        R"("colors":1e10,"colorIndexBase":"1"})";
    const std::string baseDefaults =
        R"({"score":0,"topScore":0,"field":[],"isGameOver":false,"themeId":"")";
    for (const KindCase& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        auto state = kind.make();
        // Reading still succeeds: a member of the wrong type is passed over, and the record is not
        // refused for it.
        ASSERT_TRUE(state->ReadJson(wrong));
        EXPECT_EQ(state->ToJson(), baseDefaults + kind.defaults);
    }
    GameState2048Bricks partial;
    ASSERT_TRUE(partial.ReadJson(R"({"currentBrick":{"x":"1","y":4}})"));
    // The coordinates are read separately, so the bad x stays 0 while y takes its 4.
    EXPECT_EQ(partial.CurrentBrick(), (GridCoord{0, 4}));
}

TEST(GameStateKindsTest, MissingMembersKeepTheirDefaults) {
    GameStateMerged dice;
    ASSERT_TRUE(dice.ReadJson(R"({"score":5,"field":[1,2,3]})"));
    EXPECT_TRUE(dice.GetNextBricks().empty());
    // A missing best is at least the score.
    EXPECT_EQ(dice.ToJson(),
              R"({"score":5,"topScore":5,"field":[1,2,3],"isGameOver":false,"themeId":"",)"
              R"("nextBricks":[]})");

    // A block board saved before the base was stored holds plain colour indices.
    GameState1010 blocks;
    ASSERT_TRUE(blocks.ReadJson(R"({"field":[0,3],"figures":[1,-1,2]})"));
    EXPECT_EQ(blocks.ColorIndexBase(), 0);

    GameState2048Bricks falling;
    // Starts away from zero, so that a kept value can be told from one reset to the default.
    falling.SetCurrentBrick({7, 7});
    ASSERT_TRUE(falling.ReadJson(R"({"currentBrick":{"x":2}})"));
    // Only x was in the text; y keeps the 7 set before reading, so ReadJson changes just what it
    // finds.
    EXPECT_EQ(falling.CurrentBrick(), (GridCoord{2, 7}));

    GameStateRings rings;
    // A ring without State is still a ring with an empty list, unlike the bare number in the
    // wrong-type test, which voids all the rings.
    ASSERT_TRUE(rings.ReadJson(R"({"rings":[{},{"State":[1]}]})"));
    ASSERT_EQ(rings.GetRings().size(), 2u);
    EXPECT_TRUE(rings.GetRings()[0]->State.empty());
    EXPECT_EQ(rings.GetRings()[1]->State, (std::vector<int>{1}));
}

// The largest records a game writes read back whole, far inside the bounds on saved text.
TEST(GameStateKindsTest, TheLargestRealRecordsAreReadable) {
    GameState1010 blocks;
    // The largest 32-bit int, used throughout here because it also has the most digits.
    blocks.SetScore(2147483647);
    blocks.SetField(std::vector<int>(10 * 10, 2147483647));
    blocks.SetFigures({-2147483647, -2147483647, -2147483647});
    // The first two are the negated smallest normal float and the largest finite one, the ends of
    // the exponent range that the text must carry without loss.
    blocks.SetFigureRotations({-1.17549435e-38f, 3.40282347e+38f, 270.0f});
    blocks.SetFigureIndexes({2147483647, 2147483647, 2147483647});
    blocks.SetThemeId(std::string(200, 'T'));
    GameStateRings rings;
    GameStateRings::Rings cells;
    // Each of the 1024 rings takes 45 characters with its comma, so this record comes to about
    // 46,000.
    for (int i = 0; i < 32 * 32; ++i) {
        cells.push_back(
            std::make_shared<RingState>(RingState{{2147483647, 2147483647, 2147483647}}));
    }
    rings.SetRings(cells);
    for (const GameState* state :
         {static_cast<const GameState*>(&blocks), static_cast<const GameState*>(&rings)}) {
        std::string text = state->ToJson();
        // Asks for eightfold room below the limit, so that real records do not come near it.
        EXPECT_LT(text.size(), MaxSavedJsonBytes / 8);
        GameState1010 readBlocks;
        GameStateRings readRings;
        // The reader must be of the same kind as the writer, which is told by address because both
        // are seen here as the base type.
        GameState& read = state == &blocks ? static_cast<GameState&>(readBlocks) : readRings;
        ASSERT_TRUE(read.ReadJson(text));
        EXPECT_EQ(read.ToJson(), text);
    }
}

}  // namespace
}  // namespace quorvel
