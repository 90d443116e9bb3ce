/*
 * Exercises the player's progress record and the game states cached beside it, on a store that
 * notes its reads and writes. A test puts text in the store, works through
 * UserProgress::Current(), then compares the exact JSON saved and the order of the writes. Text
 * for the main record has to be stored before the first call of Current(), since that call loads
 * it and later ones hand back the same object. Game states live under their own keys and are
 * loaded on request, so they can be in the cache, in the store, in both or in neither, and the
 * tests cover these cases.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TestStates.h"
#include "TestSupport.h"
#include "progress/ProgressTesting.h"
#include "progress/UserProgress.h"

namespace quorvel {
namespace {

using testing::LogRecorder;
using testing::OtherKindState;
using testing::PieceState;
using testing::RecordingPrefStore;
using testing::ScopedProgressStore;

// The text of a record that has only default values. Members come in a fixed order, so whole
// strings can be compared.
constexpr const char* FreshProgress =
    R"({"coins":0,"purchasedItems":[],"purchaseInProgress":[],"currentGameId":""})";

// Gives each test a store of its own, so no saved value passes from one test to the next.
class UserProgressTest : public ::testing::Test {
protected:
    // The store handed over here is a RecordingPrefStore, which is what makes the cast in Store()
    // valid.
    UserProgressTest() : scope(std::make_unique<RecordingPrefStore>()) {}

    RecordingPrefStore& Store() { return static_cast<RecordingPrefStore&>(scope.Store()); }
    // The qualified call goes straight to the base class, past any override in the recording
    // store, so looking at a result does not count as a read by the code under test.
    std::string Saved(const std::string& key) { return Store().MemoryPrefStore::GetString(key); }
    // Clears the notes but keeps the stored values. Tests call it after Current() or other
    // preparation, so that what follows is judged alone.
    void Forget() {
        Store().reads.clear();
        Store().writes.clear();
    }

    ScopedProgressStore scope;
};

TEST_F(UserProgressTest, FirstRunStartsEmptyAndLogsTheLoadedText) {
    LogRecorder log;
    UserProgress& progress = UserProgress::Current();
    EXPECT_EQ(&progress, &UserProgress::Current());
    EXPECT_EQ(progress.Coins(), 0);
    EXPECT_EQ(progress.CurrentGameId(), "");
    // The log shows the loaded text, here an empty object, while ToJson() writes out all members
    // with their defaults.
    EXPECT_EQ(progress.ToJson(), FreshProgress);
    EXPECT_EQ(log.Infos(), std::vector<std::string>{"UserProgress : {}"});
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(Store().writes.empty());  // loading writes nothing
}

TEST_F(UserProgressTest, LoadsTheStoredRecordOnceAndLogsItVerbatim) {
    // All members are present and in the order ToJson() writes them, so one string serves for the
    // log and for the round trip.
    const std::string text =
        R"({"coins":42,"purchasedItems":["Merged"],"purchaseInProgress":[{"item":"Neon","value":2}],)"
        R"("currentGameId":"Rings"})";
    Store().SetString("UserProgress", text);
    LogRecorder log;
    UserProgress& progress = UserProgress::Current();
    EXPECT_EQ(log.Infos(), std::vector<std::string>{"UserProgress : " + text});
    EXPECT_EQ(progress.ToJson(), text);
    EXPECT_TRUE(progress.IsItemPurchased("Merged"));
    EXPECT_EQ(progress.GetItemPurchaseProgress("Neon"), 2);

    // Changes the store behind the loaded record. A second load would give 0 coins instead of 42.
    Store().SetString("UserProgress", FreshProgress);
    EXPECT_EQ(UserProgress::Current().Coins(), 42);  // never read again during the run
}

TEST_F(UserProgressTest, FiveCoinsOnAFreshRecordSaveExactly) {
    // The setter saves by itself; no call of Save() is needed.
    UserProgress::Current().SetCoins(5);
    EXPECT_EQ(Saved("UserProgress"),
              R"({"coins":5,"purchasedItems":[],"purchaseInProgress":[],"currentGameId":""})");
}

// What each operation writes and announces. The announcement comes after the write and on
// every call, also when nothing changed.
struct Operation {
    const char* name;
    std::function<void(UserProgress&)> run;
    // Whether a write under the key "UserProgress" is expected.
    bool writesProgress;
    // Whether a write under the current mode's key, here "Merged", is expected.
    bool writesState;
    bool announces;
};

TEST_F(UserProgressTest, EachOperationWritesAndAnnouncesByItsRule) {
    // The rows run in order on one record, so each starts from what the earlier ones left. The
    // first row sets the coins to the value they already have, which must still be written and
    // announced.
    const std::vector<Operation> operations = {
        {"Coins", [](UserProgress& p) { p.SetCoins(p.Coins()); }, true, false, true},
        {"CurrentGameId", [](UserProgress& p) { p.SetCurrentGameId("Merged"); }, true, false, true},
        {"CurrentThemeId", [](UserProgress& p) { p.SetCurrentThemeId("Neon"); }, true, true, true},
        {"OnItemPurchased", [](UserProgress& p) { p.OnItemPurchased("Rings"); }, true, false, true},
        {"SetItemPurchaseProgress", [](UserProgress& p) { p.SetItemPurchaseProgress("A", 1); },
         true, false, true},
        {"SetGameState",
         [](UserProgress& p) { p.SetGameState("Merged", std::make_shared<PieceState>()); }, false,
         false, false},
        {"SaveGameState", [](UserProgress& p) { p.SaveGameState("Merged"); }, false, true, false},
        {"Save", [](UserProgress& p) { p.Save(); }, true, false, false},
    };
    UserProgress& progress = UserProgress::Current();
    // The theme row needs a current mode, and the SaveGameState row needs a cached state, so both
    // are set up before the loop.
    progress.SetCurrentGameId("Merged");
    progress.SetGameState("Merged", std::make_shared<PieceState>());
    for (const Operation& op : operations) {
        SCOPED_TRACE(op.name);
        // Drops the writes of the setup or of the previous row, which would otherwise be counted
        // for this one.
        Forget();
        std::vector<std::string> writesSeenByListener;
        int announcements = 0;
        Subscription subscription = progress.ProgressUpdate().Subscribe([&] {
            ++announcements;
            // Copies the writes at the moment of the announcement. If the record were announced
            // before it was saved, this copy would be shorter than the expected list.
            writesSeenByListener = Store().writes;
        });
        op.run(progress);
        std::vector<std::string> expected;
        // The order matters: a theme change writes the mode's state first and the progress record
        // second, giving "Merged", "UserProgress".
        if (op.writesState) expected.push_back("Merged");
        if (op.writesProgress) expected.push_back("UserProgress");
        EXPECT_EQ(Store().writes, expected);
        EXPECT_EQ(announcements, op.announces ? 1 : 0);
        if (op.announces) {
            EXPECT_EQ(writesSeenByListener, expected);
        }
    }
}

TEST_F(UserProgressTest, PurchaseProgressKeepsOneEntryPerItemAtTheEnd) {
    // Item A is stored twice, with 1 and 5, which the setter itself would not produce.
    Store().SetString(
        "UserProgress",
        R"({"purchaseInProgress":[{"item":"A","value":1},{"item":"B","value":3},{"item":"A","value":5}]})");
    UserProgress& progress = UserProgress::Current();
    EXPECT_EQ(progress.GetItemPurchaseProgress("A"), 1);  // the first entry counts
    EXPECT_EQ(progress.GetItemPurchaseProgress("C"), 0);
    // Setting A removes both of its entries and appends one new entry, so B with 3 now stands
    // first and A with 2 last.
    progress.SetItemPurchaseProgress("A", 2);
    EXPECT_EQ(progress.GetItemPurchaseProgress("A"), 2);
    EXPECT_EQ(Saved("UserProgress"),
              R"({"coins":0,"purchasedItems":[],"purchaseInProgress":[{"item":"B","value":3},)"
              R"({"item":"A","value":2}],"currentGameId":""})");
}

TEST_F(UserProgressTest, PurchasesAreAppendedEvenWhenRepeated) {
    UserProgress& progress = UserProgress::Current();
    EXPECT_FALSE(progress.IsItemPurchased("Rings"));
    progress.OnItemPurchased("Rings");
    progress.OnItemPurchased("Rings");
    EXPECT_TRUE(progress.IsItemPurchased("Rings"));
    // Names are compared whole and with case, so neither a different case nor a prefix matches.
    EXPECT_FALSE(progress.IsItemPurchased("rings"));
    EXPECT_FALSE(progress.IsItemPurchased("Ring"));
    EXPECT_EQ(Saved("UserProgress"),
              R"({"coins":0,"purchasedItems":["Rings","Rings"],"purchaseInProgress":[],)"
              R"("currentGameId":""})");
}

TEST_F(UserProgressTest, AnEmptyIdTouchesNothing) {
    // There is text under the empty key, so the null results below come from refusing the id and
    // not from a missing entry.
    Store().SetString("", R"({"score":3})");
    UserProgress& progress = UserProgress::Current();
    Forget();
    EXPECT_EQ(progress.GetGameState<GameState>(""), nullptr);
    EXPECT_EQ(progress.GetGameState<PieceState>(""), nullptr);
    EXPECT_TRUE(Store().reads.empty());
    EXPECT_TRUE(Store().writes.empty());
}

TEST_F(UserProgressTest, SavingAStateThatWasNeverLoadedWritesNothing) {
    Store().SetString("Merged", R"({"score":3})");
    UserProgress& progress = UserProgress::Current();
    Forget();
    // The store has an entry for "Merged", but no state was loaded or set. Writing a default state
    // here would wipe the stored score of 3.
    progress.SaveGameState("Merged");
    progress.SaveGameState("Unknown");
    EXPECT_TRUE(Store().writes.empty());
    EXPECT_EQ(Saved("Merged"), R"({"score":3})");
}

TEST_F(UserProgressTest, SavingWritesTheActualKindAndNothingBeforeIt) {
    UserProgress& progress = UserProgress::Current();
    auto state = std::make_shared<PieceState>();
    state->SetPieces({2, 5});
    progress.SetGameState("Merged", state);
    // SetGameState only puts the state in the cache; the store gets it with SaveGameState.
    EXPECT_FALSE(Store().HasKey("Merged"));
    progress.SaveGameState("Merged");
    // The pieces are written although the state is saved by id alone, because WriteMembers is
    // virtual. They come last because PieceState calls the base version first.
    EXPECT_EQ(Saved("Merged"),
              R"({"score":0,"topScore":0,"field":[],"isGameOver":false,"themeId":"",)"
              R"("pieces":[2,5]})");
}

TEST_F(UserProgressTest, AStateIsReadAgainWhenAskedForAsAMoreSpecificKind) {
    Store().SetString("Merged", R"({"score":8,"pieces":[1,2]})");
    UserProgress& progress = UserProgress::Current();
    // Read as the base kind, the record keeps the score but has no place for the pieces.
    auto base = progress.GetGameState<GameState>("Merged");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->Score(), 8);
    EXPECT_EQ(progress.GetGameState<GameState>("Merged"), base);  // cached

    // The cached object is not a PieceState, so the stored text is read again into a new object,
    // and this time the pieces are kept.
    auto pieces = progress.GetGameState<PieceState>("Merged");
    ASSERT_NE(pieces, nullptr);
    EXPECT_NE(std::static_pointer_cast<GameState>(pieces), base);
    EXPECT_EQ(pieces->GetPieces(), (std::vector<int>{1, 2}));
    // The derived record now answers for the base kind too.
    EXPECT_EQ(progress.GetGameState<GameState>("Merged"), pieces);
    // A kind it is not is read from the store again, replacing the cached one.
    auto other = progress.GetGameState<OtherKindState>("Merged");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(progress.GetGameState<GameState>("Merged"), other);
}

TEST_F(UserProgressTest, WithoutAStoredEntryACachedStateOfAnotherKindStays) {
    UserProgress& progress = UserProgress::Current();
    auto base = std::make_shared<GameState>();
    progress.SetGameState("Tap", base);
    // The cached state is of the wrong kind and the store has nothing to read, so the answer is
    // null. The failed request must not push out the cached state.
    EXPECT_EQ(progress.GetGameState<PieceState>("Tap"), nullptr);
    EXPECT_EQ(progress.GetGameState<GameState>("Tap"), base);
    EXPECT_EQ(progress.GetGameState<GameState>("Never"), nullptr);
}

TEST_F(UserProgressTest, SetGameStateReplacesAndANullStateDropsTheEntry) {
    UserProgress& progress = UserProgress::Current();
    auto first = std::make_shared<PieceState>();
    auto second = std::make_shared<PieceState>();
    progress.SetGameState("Merged", first);
    progress.SetGameState("Merged", second);
    EXPECT_EQ(progress.GetGameState<PieceState>("Merged"), second);
    progress.SetGameState("Merged", nullptr);
    // Null because the entry is gone from the cache and neither state was ever saved, so the store
    // cannot supply one.
    EXPECT_EQ(progress.GetGameState<PieceState>("Merged"), nullptr);
    Forget();
    progress.SaveGameState("Merged");
    EXPECT_TRUE(Store().writes.empty());
}

TEST_F(UserProgressTest, CurrentThemeIdFollowsTheCurrentModesState) {
    UserProgress& progress = UserProgress::Current();
    // Without a current mode, or with one that has no state, the theme is an empty string.
    EXPECT_EQ(progress.CurrentThemeId(), "");
    progress.SetCurrentGameId("Merged");
    EXPECT_EQ(progress.CurrentThemeId(), "");
    auto pieces = std::make_shared<PieceState>();
    pieces->SetPieces({3});
    progress.SetGameState("Merged", pieces);
    progress.SetCurrentThemeId("Neon");
    // The theme is set on the cached object itself, so a holder of the pointer sees the change.
    EXPECT_EQ(pieces->ThemeId(), "Neon");
    EXPECT_EQ(progress.CurrentThemeId(), "Neon");
    EXPECT_EQ(progress.GetGameState<PieceState>("Merged"), pieces);
    // The pieces must follow the theme in the saved text. Saving the state as a plain GameState
    // would lose them.
    EXPECT_NE(Saved("Merged").find(R"("themeId":"Neon","pieces":[3])"), std::string::npos);
}

TEST_F(UserProgressTest, AThemeChosenBeforeTheModeHasAStateIsKeptForIt) {
    UserProgress& progress = UserProgress::Current();
    progress.SetCurrentGameId("Merged");
    // No state exists yet, so a plain GameState is created to hold the theme and is saved at once.
    progress.SetCurrentThemeId("Neon");
    EXPECT_EQ(progress.CurrentThemeId(), "Neon");
    EXPECT_EQ(Saved("Merged"),
              R"({"score":0,"topScore":0,"field":[],"isGameOver":false,"themeId":"Neon"})");
    // The mode, starting up, reads it as its own kind and finds the theme.
    auto pieces = progress.GetGameState<PieceState>("Merged");
    ASSERT_NE(pieces, nullptr);
    // The plain state in the cache is not a PieceState, so this one was read from the text saved
    // above. Without that save the theme would be lost here.
    EXPECT_EQ(pieces->ThemeId(), "Neon");
    EXPECT_TRUE(pieces->GetField().empty());
}

TEST_F(UserProgressTest, AThemeWithoutACurrentModeIsRefusedWithAnError) {
    UserProgress& progress = UserProgress::Current();
    Forget();
    int announcements = 0;
    Subscription subscription = progress.ProgressUpdate().Subscribe([&] { ++announcements; });
    LogRecorder log;
    progress.SetCurrentThemeId("Neon");
    EXPECT_EQ(log.Errors().size(), 1u);
    // The refusal comes before any change: one error, no write and no announcement.
    EXPECT_TRUE(Store().writes.empty());
    EXPECT_EQ(announcements, 0);
}

TEST_F(UserProgressTest, ResettingLoadsAFreshRecordFromTheStore) {
    UserProgress::Current().SetCoins(9);
    // Drops the record in memory but not the store, so the 9 coins come back from the saved text.
    testing::ResetUserProgress();
    UserProgress& after = UserProgress::Current();
    EXPECT_EQ(after.Coins(), 9);
    {
        // The inner scope brings an empty store and a fresh record. When it ends, the outer store
        // serves again, and the 1 coin saved inside does not show.
        ScopedProgressStore inner;
        EXPECT_EQ(UserProgress::Current().Coins(), 0);
        UserProgress::Current().SetCoins(1);
    }
    EXPECT_EQ(UserProgress::Current().Coins(), 9);
}

// Every change of the balance goes through AddCoins, which holds it within 0 … INT_MAX and
// stores and announces each change like a write of Coins.
TEST_F(UserProgressTest, AddedCoinsSaturateAtBothEnds) {
    UserProgress& progress = UserProgress::Current();
    int updates = 0;
    Subscription counting = progress.ProgressUpdate().Subscribe([&] { ++updates; });
    progress.SetCoins(2147483640);
    // 2147483640 + 25 would be 2147483665, beyond the int range, so the balance stops at
    // 2147483647.
    progress.AddCoins(25);  // a rewarded advertisement
    EXPECT_EQ(progress.Coins(), 2147483647);
    progress.AddCoins(1);
    EXPECT_EQ(progress.Coins(), 2147483647);
    EXPECT_EQ(
        scope.Store().GetString("UserProgress"),
        R"({"coins":2147483647,"purchasedItems":[],"purchaseInProgress":[],"currentGameId":""})");
    // Written as a subtraction because 2147483648 does not fit an int. The largest balance plus
    // this value is -1, which is raised to 0.
    progress.AddCoins(-2147483647 - 1);
    EXPECT_EQ(progress.Coins(), 0);
    progress.SetCoins(3);
    progress.AddCoins(-100);  // a charge larger than the balance
    EXPECT_EQ(progress.Coins(), 0);
    progress.AddCoins(-1);
    EXPECT_EQ(progress.Coins(), 0);
    progress.AddCoins(2);
    EXPECT_EQ(progress.Coins(), 2);
    // Two calls of SetCoins and six of AddCoins. The two that left the balance unchanged at its
    // limits, +1 at the top and -1 at zero, are announced as well.
    EXPECT_EQ(updates, 8);
}

}  // namespace
}  // namespace quorvel
