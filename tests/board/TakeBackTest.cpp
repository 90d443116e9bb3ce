// The store side of taking a move back: what is offered from the kept state, damaged kept
// states, and a take-back cut short after any of its writes.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "TestSupport.h"
#include "board/TakeBack.h"
#include "engine/PrefStore.h"
#include "progress/ProgressTesting.h"
#include "progress/UserProgress.h"

namespace quorvel {
namespace {

using Entries = std::map<std::string, std::string>;

const std::string Id = "Merged";
const std::string Before =
    R"({"score":4,"topScore":9,"field":[0,2,0,1],"isGameOver":false,"themeId":"","nextBricks":[3]})";
const std::string Now =
    R"({"score":12,"topScore":12,"field":[0,0,3,1],"isGameOver":false,"themeId":"Dark","nextBricks":[2,5]})";
// Before, with the best score and the theme as they are now.
const std::string Restored =
    R"({"score":4,"topScore":12,"field":[0,2,0,1],"isGameOver":false,"themeId":"Dark","nextBricks":[3]})";

// Keeps every write in order, as the store commits them one by one.
class RecordingStore : public MemoryPrefStore {
public:
    // A value, or none for a deletion.
    std::vector<std::pair<std::string, std::optional<std::string>>> writes;
    void SetString(const std::string& key, const std::string& value) override {
        writes.emplace_back(key, value);
        MemoryPrefStore::SetString(key, value);
    }
    void DeleteKey(const std::string& key) override {
        writes.emplace_back(key, std::nullopt);
        MemoryPrefStore::DeleteKey(key);
    }
};

Entries Everything(PrefStore& store) {
    Entries entries;
    for (const std::string& key : store.Keys()) entries[key] = store.GetString(key, "#int");
    return entries;
}

class TakeBackStore : public ::testing::Test {
protected:
    // The saves of a game one move on, with 80 coins.
    void Save(PrefStore& store, const std::string& earlier = Before) {
        store.SetString(Id, Now);
        store.SetString(take_back::EarlierKey(Id), earlier);
        store.SetString("UserProgress", R"({"coins":80,"currentGameId":"Merged"})");
        testing::ResetUserProgress();
    }
    testing::ScopedProgressStore scoped;
};

TEST_F(TakeBackStore, OffersTheKeptStateWithTheBestScoreAndThemeOfNow) {
    PrefStore& store = PrefStore::Current();
    Save(store);
    EXPECT_EQ(take_back::Offered(Id), Restored);
    EXPECT_FALSE(take_back::Make(Id, 81)) << "the balance is short";
    EXPECT_EQ(store.GetString(Id), Now);
    ASSERT_TRUE(take_back::Make(Id, 50));
    EXPECT_EQ(store.GetString(Id), Restored);
    EXPECT_EQ(UserProgress::Current().Coins(), 30);
    EXPECT_FALSE(store.HasKey(take_back::EarlierKey(Id)));
    EXPECT_FALSE(store.HasKey(take_back::NoteKey));
    EXPECT_EQ(take_back::Offered(Id), "") << "one step only";
    EXPECT_FALSE(take_back::Make(Id, 0));
}

TEST_F(TakeBackStore, NothingIsOfferedForAMoveCutShortOrANewGame) {
    PrefStore& store = PrefStore::Current();
    Save(store, Now);  // kept as the move began, killed before its save
    EXPECT_EQ(take_back::Offered(Id), "");
    Save(store);
    take_back::Forget(Id);
    EXPECT_EQ(take_back::Offered(Id), "");
}

TEST_F(TakeBackStore, ADamagedKeptStateIsDroppedWithOneLogLine) {
    struct Case {
        const char* why;
        std::string earlier;
    };
    for (
        const Case& c : {
            Case{"not JSON", "{\"score\":"},
            Case{"another kind", R"({"score":4,"topScore":9,"field":[0,2,0,1]})"},
            Case{
                "over",
                R"({"score":4,"topScore":9,"field":[0,2,0,1],"isGameOver":true,"themeId":"","nextBricks":[3]})"},
            Case{
                "another board",
                R"({"score":4,"topScore":9,"field":[0,2],"isGameOver":false,"themeId":"","nextBricks":[3]})"},
        }) {
        SCOPED_TRACE(c.why);
        PrefStore& store = PrefStore::Current();
        Save(store, c.earlier);
        testing::LogRecorder log;
        EXPECT_EQ(take_back::Offered(Id), "");
        EXPECT_EQ(take_back::Offered(Id), "");
        EXPECT_EQ(log.Errors().size(), 1u);
        EXPECT_FALSE(store.HasKey(take_back::EarlierKey(Id)));
        EXPECT_EQ(store.GetString(Id), Now);
    }
}

// The take-back's writes, cut after each one in turn: the next start finishes it, or finds
// the saves as they were before it. Never a mix.
TEST_F(TakeBackStore, AKillAfterAnyWriteLeavesTheSavesBeforeOrAfterIt) {
    auto recording = std::make_unique<RecordingStore>();
    RecordingStore& made = *recording;
    testing::ScopedProgressStore scope(std::move(recording));
    Save(made);
    const Entries before = Everything(made);
    made.writes.clear();
    ASSERT_TRUE(take_back::Make(Id, 50));
    const Entries after = Everything(made);
    const auto writes = made.writes;
    ASSERT_GE(writes.size(), 4u);

    for (size_t cut = 0; cut <= writes.size(); ++cut) {
        SCOPED_TRACE("after write " + std::to_string(cut));
        auto store = std::make_unique<MemoryPrefStore>();
        for (const auto& [key, value] : before) store->SetString(key, value);
        for (size_t i = 0; i < cut; ++i) {
            if (writes[i].second)
                store->SetString(writes[i].first, *writes[i].second);
            else
                store->DeleteKey(writes[i].first);
        }
        testing::ScopedProgressStore restart(std::move(store));
        take_back::FinishInterrupted();
        EXPECT_EQ(Everything(PrefStore::Current()), cut == 0 ? before : after);
    }
}

TEST_F(TakeBackStore, AnUnreadableNoteIsDroppedWithOneLogLine) {
    PrefStore& store = PrefStore::Current();
    Save(store);
    store.SetString(take_back::NoteKey, R"({"mode":"Merged"})");
    testing::LogRecorder log;
    take_back::FinishInterrupted();
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_FALSE(store.HasKey(take_back::NoteKey));
    EXPECT_EQ(store.GetString(Id), Now);
    EXPECT_EQ(UserProgress::Current().Coins(), 80);
}

}  // namespace
}  // namespace quorvel
