// Whatever text is found in the store, loading gives defaults where it cannot be read and never
// crashes or throws.

#include <gtest/gtest.h>

#include "TestStates.h"
#include "TestSupport.h"
#include "engine/JsonFields.h"
#include "progress/ProgressTesting.h"
#include "progress/UserProgress.h"

namespace quorvel {
namespace {

using testing::LogRecorder;
using testing::PieceState;
using testing::ScopedProgressStore;

// The exact text of a record with nothing in it; comparing whole texts catches a single member
// that kept a bad value.
constexpr const char* FreshProgress =
    R"({"coins":0,"purchasedItems":[],"purchaseInProgress":[],"currentGameId":""})";
constexpr const char* FreshPieces =
    R"({"score":0,"topScore":0,"field":[],"isGameOver":false,"themeId":"","pieces":[]})";

struct BadText {
    const char* name;
    std::string text;
    bool unreadable;  // read as a missing entry, with one error
};

// One list serves both the progress record and game states, which is why some entries mix members
// of the two, such as "coins" and "score".
std::vector<BadText> BadTexts() {
    // The object itself counts as a level: 16 arrays inside it make 17 and are refused, 15 make 16
    // and are read. Brackets inside strings do not count. An integer out of range costs only its
    // member, whereas 1e400 makes the whole text unreadable.
    return {
        {"empty string", "", true},
        {"not JSON", "coins=5", true},
        {"truncated", R"({"coins":5,"purchasedItems":["Mer)", true},
        {"truncated after a member", R"({"score":5,)", true},
        {"array", "[1,2,3]", true},
        {"number", "17", true},
        {"string", R"("{\"coins\":5}")", true},
        {"null", "null", true},
        {"trailing garbage", R"({"coins":5}x)", true},
        {"two objects", R"({}{})", true},
        {"deeply nested", std::string(100000, '[') + std::string(100000, ']'), true},
        {"deeply nested inside a member",
         R"({"a":)" + std::string(90000, '[') + std::string(90000, ']') + R"(,"b":0})", true},
        {"one level deeper than a record can be",
         R"({"a":)" + std::string(16, '[') + std::string(16, ']') + "}", true},
        {"longer than a record can be",
         R"({"themeId":")" + std::string(MaxSavedJsonBytes, 't') + R"("})", true},
        {"as deep as a record may be",
         R"({"a":)" + std::string(15, '[') + std::string(15, ']') + "}", false},
        {"brackets inside strings",
         R"({"themeId":7,"other":")" + std::string(100, '[') + R"(\"{{{"})", false},
        {"wrong member types",
         R"({"coins":"5","purchasedItems":"Merged","purchaseInProgress":{"item":"A"},)"
         R"("currentGameId":7,"score":"9","topScore":true,"field":{"0":1},"isGameOver":1,)"
         R"("themeId":null,"pieces":[1,"2"]})",
         false},
        {"huge numbers",
         R"({"coins":2147483648,"score":-2147483649,"topScore":99999999999999999999,)"
         R"("field":[1,2,1e300],"pieces":[18446744073709551616]})",
         false},
        {"number beyond any double", R"({"coins":1e400})", true},
        {"fractions for integers", R"({"coins":1.5,"score":2.0,"field":[1.0]})", false},
        // A board is laid out by index: a stray cell would shift every cell after it.
        {"boards with one bad cell", R"({"field":[1,null],"pieces":[2,"x"]})", false},
        {"object with nothing of ours", R"({"other":{"coins":5}})", false},
    };
}

TEST(SavedTextTest, BadProgressTextGivesAFreshRecord) {
    for (const BadText& bad : BadTexts()) {
        SCOPED_TRACE(bad.name);
        ScopedProgressStore scope;
        // Must be in the store before Current() is called, because loading it is what is tested.
        // Each case has its own scope, so no record carries over.
        scope.Store().SetString("UserProgress", bad.text);
        LogRecorder log;
        UserProgress& progress = UserProgress::Current();
        EXPECT_EQ(progress.ToJson(), FreshProgress);
        EXPECT_EQ(log.Errors().size(), bad.unreadable ? 1u : 0u);
        ASSERT_EQ(log.Infos().size(), 1u);
        // The log line repeats the stored text in full, even when it cannot be read.
        EXPECT_EQ(log.Infos()[0], "UserProgress : " + bad.text);
    }
}

TEST(SavedTextTest, BadStateTextGivesANewGame) {
    for (const BadText& bad : BadTexts()) {
        SCOPED_TRACE(bad.name);
        ScopedProgressStore scope;
        scope.Store().SetString("Merged", bad.text);
        // Fetched before the recorder starts, so that lines about loading the progress record are
        // not counted.
        UserProgress& progress = UserProgress::Current();
        LogRecorder log;
        auto state = progress.GetGameState<PieceState>("Merged");
        // Unreadable text gives null, which a caller can treat like a missing entry; readable text
        // with unusable members gives a state with defaults. For a board with one bad cell that
        // means an empty board, not a shorter one.
        if (bad.unreadable) {
            EXPECT_EQ(state, nullptr);
            ASSERT_EQ(log.Errors().size(), 1u);
            EXPECT_NE(log.Errors()[0].find("\"Merged\""), std::string::npos);
        } else {
            ASSERT_NE(state, nullptr);
            EXPECT_EQ(state->ToJson(), FreshPieces);
            EXPECT_TRUE(log.Errors().empty());
        }
    }
}

TEST(SavedTextTest, AnUnreadableStateLeavesTheCacheAlone) {
    ScopedProgressStore scope;
    scope.Store().SetString("Merged", "not json");
    UserProgress& progress = UserProgress::Current();
    auto base = std::make_shared<GameState>();
    // Caches a plain GameState under the same key as the bad text.
    progress.SetGameState("Merged", base);
    LogRecorder log;
    // The cached object is not a PieceState, so the stored text has to be read, and that fails.
    // The next line must still return the very same cached object, which shows that the failed
    // read did not push it out.
    EXPECT_EQ(progress.GetGameState<PieceState>("Merged"), nullptr);
    EXPECT_EQ(progress.GetGameState<GameState>("Merged"), base);
    // The mode registers a new state and its first save replaces the bad text.
    progress.SetGameState("Merged", std::make_shared<PieceState>());
    progress.SaveGameState("Merged");
    EXPECT_EQ(scope.Store().GetString("Merged"), FreshPieces);
}

// Bought items stand each for itself: one entry of the wrong type is dropped, not the list.
TEST(SavedTextTest, ABadEntryInAListOfItemsDropsOnlyThatEntry) {
    ScopedProgressStore scope;
    scope.Store().SetString(
        "UserProgress",
        R"({"coins":4,"purchasedItems":["Alpha",3,"Beta",null],)"
        R"("purchaseInProgress":[{"item":"Gamma","value":1},2,{"item":"Delta","value":"x"}]})");
    LogRecorder log;
    UserProgress& progress = UserProgress::Current();
    // The 3 and null are dropped from the bought items and the 2 from the open purchases. Delta
    // keeps its place although its value is text: only that member falls back to 0.
    EXPECT_EQ(progress.ToJson(),
              R"({"coins":4,"purchasedItems":["Alpha","Beta"],)"
              R"("purchaseInProgress":[{"item":"Gamma","value":1},{"item":"Delta","value":0}],)"
              R"("currentGameId":""})");
    // All the bad entries in both lists share a single error.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("3"), std::string::npos) << log.Errors()[0];
}

// The theme registry, both score labels and the mode each ask for the state at start; a damaged
// entry is reported to the first only, and again only once it holds another damaged text.
TEST(SavedTextTest, ADamagedStateIsReportedOncePerText) {
    ScopedProgressStore scope;
    scope.Store().SetString("Merged", "{\"score\":");
    UserProgress& progress = UserProgress::Current();
    LogRecorder log;
    for (int reader = 0; reader < 3; ++reader) {
        EXPECT_EQ(progress.GetGameState<GameState>("Merged"), nullptr);
    }
    // Asking for another type does not count as a new report, since the text is the same.
    EXPECT_EQ(progress.GetGameState<PieceState>("Merged"), nullptr);
    EXPECT_EQ(log.Errors().size(), 1u);
    // Different text under the same key, so one more error is due, again just once for both types.
    // The recorder keeps its earlier line, hence 2 in total.
    scope.Store().SetString("Merged", "[]");
    EXPECT_EQ(progress.GetGameState<PieceState>("Merged"), nullptr);
    EXPECT_EQ(progress.GetGameState<GameState>("Merged"), nullptr);
    EXPECT_EQ(log.Errors().size(), 2u);
    scope.Store().SetString("Merged", R"({"score":3,"topScore":3})");
    // The earlier failures must not stick: once the text is good it is read normally and adds no
    // error.
    auto repaired = progress.GetGameState<PieceState>("Merged");
    ASSERT_NE(repaired, nullptr);
    EXPECT_EQ(repaired->Score(), 3);
    EXPECT_EQ(log.Errors().size(), 2u);
}

// No game makes a negative score or balance, nor a score above the best: such saved values read
// as the nearest a game makes (0, or a best equal to the score), with one line, and are written
// back so.
TEST(SavedTextTest, ScoresAndCoinsNoGameMakesAreRepairedWithOneLine) {
    struct Case {
        const char* text;
        int score;
        int topScore;
        size_t errors;
    };
    // A score of 50 with a best of 40 raises the best to 50. A missing best counts as too low as
    // well, so {"score":7} gives 7 and 7 with one error. A score of -1 becomes 0 and leaves the
    // best of 40 alone. The last two cases are valid and must log nothing.
    for (const Case& c :
         std::vector<Case>{{R"({"score":-3,"topScore":-2147483648})", 0, 0, 1},
                           {R"({"score":-1,"topScore":40})", 0, 40, 1},
                           {R"({"score":50,"topScore":40})", 50, 50, 1},
                           {R"({"score":7})", 7, 7, 1},
                           {R"({"score":2147483647,"topScore":-5})", 2147483647, 2147483647, 1},
                           {R"({"score":40,"topScore":40})", 40, 40, 0},
                           {R"({"score":0,"topScore":0})", 0, 0, 0}}) {
        SCOPED_TRACE(c.text);
        LogRecorder log;
        GameState state;
        ASSERT_TRUE(state.ReadJson(c.text));
        EXPECT_EQ(state.Score(), c.score);
        EXPECT_EQ(state.TopScore(), c.topScore);
        EXPECT_EQ(log.Errors().size(), c.errors);
        GameState again;
        // Reading the repaired state's own text must give the same best score again.
        ASSERT_TRUE(again.ReadJson(state.ToJson()));
        EXPECT_EQ(again.TopScore(), c.topScore);
    }
    ScopedProgressStore scope;
    // Only the balance is replaced by 0; the bought item in the same record has to survive.
    scope.Store().SetString("UserProgress", R"({"coins":-2147483648,"purchasedItems":["Alpha"]})");
    LogRecorder log;
    UserProgress& progress = UserProgress::Current();
    EXPECT_EQ(progress.Coins(), 0);
    EXPECT_TRUE(progress.IsItemPurchased("Alpha"));
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(SavedTextTest, InvalidUtf8IsSavedWithoutThrowing) {
    GameState state;
    // The bytes FF and FE never occur in valid UTF-8, so a JSON writer that insisted on it would
    // throw in ToJson.
    state.SetThemeId("bad \xff\xfe text");
    std::string text;
    EXPECT_NO_THROW(text = state.ToJson());
    GameState read;
    ASSERT_TRUE(read.ReadJson(text));
    EXPECT_EQ(read.ThemeId(), "bad \xEF\xBF\xBD\xEF\xBF\xBD text");  // each bad byte replaced
}

}  // namespace
}  // namespace quorvel
