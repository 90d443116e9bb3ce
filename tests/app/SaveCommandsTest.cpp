#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/SaveCommands.h"

namespace quorvel {
namespace {

TEST(SaveCommandsTest, DumpShowsEveryEntrySortedWithItsType) {
    MemoryPrefStore store;
    store.SetString("UserProgress", R"({"coins":5})");
    store.SetInt("Sfx", 0);
    store.SetString("Merged", "not json \"at all\"");
    store.SetString("a", "a");  // a string equal to the probe default is still a string
    store.SetString("b", "b");
    store.SetInt("n", -7);
    EXPECT_EQ(DumpSaves(store),
              "{\n"
              "  \"Merged\": \"not json \\\"at all\\\"\",\n"
              "  \"Sfx\": 0,\n"
              "  \"UserProgress\": \"{\\\"coins\\\":5}\",\n"
              "  \"a\": \"a\",\n"
              "  \"b\": \"b\",\n"
              "  \"n\": -7\n"
              "}\n");
    EXPECT_EQ(store.Keys().size(), 6u);  // dumping changes nothing
}

TEST(SaveCommandsTest, DumpOfAnEmptyStoreIsAnEmptyObject) {
    MemoryPrefStore store;
    EXPECT_EQ(DumpSaves(store), "{}\n");
}

std::string Dump(PrefStore& store) {
    return DumpSaves(store);
}

// Keeps the copies an import asks for in memory, or refuses them.
struct Copies {
    std::vector<std::string> kept;
    bool refuse = false;
    KeepCopy Keep() {
        return [this](const std::string& saves) -> KeptCopy {
            if (refuse) return {"", "no room"};
            kept.push_back(saves);
            return {"copy-" + std::to_string(kept.size()), ""};
        };
    }
};

// A valid progress record and saved game, as the game writes them.
constexpr const char* Progress = R"({"coins":5,"purchasedItems":[],"currentGameId":"Merged"})";
constexpr const char* Board = R"({"score":4,"topScore":9,"field":[1,2],"nextBricks":[3]})";

// What one device exported is what the other has after the import, strings and numbers
// alike, entries it had of its own gone; its reminder schedule is its own and stays. The saves
// it had are kept first, as they were.
TEST(SaveCommandsTest, ImportMakesTheStoreWhatWasDumpedButKeepsTheDevicesReminders) {
    MemoryPrefStore from;
    from.SetString("UserProgress", Progress);
    from.SetString("Merged", Board);
    from.SetString("Merged.Earlier", Board);
    from.SetString("TakeBack", R"({"mode":"Merged","state":"{}","coins":3})");
    from.SetString("Tap", "{\"field\":[1],\"themeId\":\"th\u00e9\"}\n");
    from.SetInt("Sfx", 0);
    from.SetInt("Hint.Merged", -2147483647 - 1);
    // A day's game with its take-back beside it, and the days finished.
    from.SetString("PathHex.Daily.2028-02-29", Board);
    from.SetString("PathHex.Daily.2028-02-29.Earlier", Board);
    from.SetInt("PathHex.Daily.2028-02-29.TakenBack", 2);
    from.SetString("Daily.Finished", R"(["2028-02-28","2028-02-29"])");
    from.SetString("Notifications", R"({"nextId":9})");

    MemoryPrefStore to;
    to.SetString("UserProgress", R"({"coins":900})");
    to.SetString("Path", "{}");
    to.SetString("Notifications", R"({"nextId":2})");
    const std::string before = Dump(to);

    Copies copies;
    std::string out;
    EXPECT_EQ(ImportSaves(to, Dump(from), out, copies.Keep()), 0);
    EXPECT_EQ(out, "Imported 11 saved entries; the saves as they were are kept in copy-1\n");
    EXPECT_EQ(copies.kept, std::vector<std::string>{before});
    from.SetString("Notifications", R"({"nextId":2})");
    EXPECT_EQ(Dump(to), Dump(from));
    EXPECT_EQ(to.GetInt("Hint.Merged", 1), -2147483647 - 1);
}

// Each entry is read as the game reads it; the first that the game cannot read refuses the
// whole text, and nothing is kept aside or changed.
TEST(SaveCommandsTest, ImportOfTextThatIsNoSavesChangesNothing) {
    struct Case {
        std::string text;
        std::string why;
    };
    const std::string notObject = "the text is not a JSON object of saved entries";
    // A text that starts with a readable progress record.
    const std::string head = R"({"UserProgress": )" + nlohmann::json(Progress).dump();
    const Case cases[] = {
        {"", notObject},
        {"[1, 2]", notObject},
        {R"({"UserProgress": "{}", "Merged": )", notObject},
        {R"({"Merged":5,"UserProgress":5})", "entry \"Merged\" is not a saved game the game reads"},
        {R"({"UserProgress": 5})",
         "entry \"UserProgress\" is not a progress record the game reads"},
        {R"({"UserProgress": "[1]"})",
         "entry \"UserProgress\" is not a progress record the game reads"},
        {R"({"UserProgress": {"coins": 5}})",
         "entry \"UserProgress\" is not a progress record the game reads"},
        // One entry of its own would delete every other.
        {R"({"Merged": "{}"})",
         "the text holds no progress record (\"UserProgress\"), which every export has"},
        {head + R"(, "Merged": "{\"score\":"})",
         "entry \"Merged\" is not a saved game the game reads"},
        {head + R"(, "Rings": "not json", "Tap": 1})",
         "entry \"Rings\" is not a saved game the game reads"},
        {head + R"(, "Sfx": 1.5})", "entry \"Sfx\" is not a whole number"},
        {head + R"(, "Tap.Earlier": 5})",
         "entry \"Tap.Earlier\" is not a saved game the game reads"},
        {head + R"(, "TakeBack": "{\"mode\":\"Tap\"}"})",
         "entry \"TakeBack\" is not a take-back the game can finish"},
        {head + R"(, "Sfx": 2147483648})", "entry \"Sfx\" is not a whole number"},
        {head + R"(, "Hint.Tap": "1"})", "entry \"Hint.Tap\" is not a whole number"},
        {head + R"(, "ReducedMotion": null})", "entry \"ReducedMotion\" is not a whole number"},
        {head + R"(, "Coins": 900})", "entry \"Coins\" is no entry the game saves"},
        {head + R"(, "Tap.Daily.2027-02-29": "{}"})",
         "entry \"Tap.Daily.2027-02-29\" is no entry the game saves"},
        {head + R"(, "Path.Daily.2027-01-05x": "{}"})",
         "entry \"Path.Daily.2027-01-05x\" is no entry the game saves"},
        {head + R"(, "Tap.Daily.2027-01-05": 5})",
         "entry \"Tap.Daily.2027-01-05\" is not a saved game the game reads"},
        {head + R"(, "Tap.Daily.2027-01-05.TakenBack": "1"})",
         "entry \"Tap.Daily.2027-01-05.TakenBack\" is not a whole number"},
        {head + R"(, "Daily.Finished": "[\"2027-01-05\",7]"})",
         "entry \"Daily.Finished\" is not a list of days the game reads"},
        {head + R"(, "themeId": ")" + std::string(MaxSavesBytes, 't') + "\"}",
         "the text is longer than saves can be (1048576 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        MemoryPrefStore store;
        store.SetString("UserProgress", R"({"coins":3})");
        store.SetInt("Sfx", 1);
        const std::string before = Dump(store);
        Copies copies;
        std::string out;
        EXPECT_EQ(ImportSaves(store, c.text, out, copies.Keep()), 2);
        EXPECT_EQ(out, "Not saves: " + c.why + "; nothing was changed\n");
        EXPECT_TRUE(copies.kept.empty());
        EXPECT_EQ(Dump(store), before);
    }
}

// A store that cannot take the new saves, as a copy that cannot be kept, stops the import
// before anything changes.
TEST(SaveCommandsTest, ImportThatCannotBeKeptOrWrittenChangesNothing) {
    class Refusing : public MemoryPrefStore {
    public:
        bool ReplaceAll(const std::map<std::string, Value>&) override { return false; }
    };
    const std::string saves = R"({"UserProgress": )" + nlohmann::json(Progress).dump() + "}";
    {
        MemoryPrefStore store;
        store.SetInt("Sfx", 1);
        Copies copies;
        copies.refuse = true;
        std::string out;
        EXPECT_EQ(ImportSaves(store, saves, out, copies.Keep()), 1);
        EXPECT_EQ(out,
                  "The saves as they are could not be kept aside (no room); nothing was changed\n");
        EXPECT_EQ(store.Keys(), std::vector<std::string>{"Sfx"});
    }
    Refusing store;
    store.SetInt("Sfx", 1);
    Copies copies;
    std::string out;
    EXPECT_EQ(ImportSaves(store, saves, out, copies.Keep()), 1);
    EXPECT_EQ(out,
              "The imported saves could not be written; nothing was changed (the saves as they are "
              "were also kept in copy-1)\n");
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"Sfx"});
}

TEST(SaveCommandsTest, ResetTellsHowManyAndDeletesThem) {
    MemoryPrefStore store;
    store.SetString("UserProgress", "{}");
    store.SetInt("Sfx", 1);
    store.SetString("Merged", "{}");
    std::string out;
    EXPECT_EQ(ResetSaves(store, out), 0);
    EXPECT_EQ(out, "Deleting 3 saved entries\n");
    EXPECT_TRUE(store.Keys().empty());
    std::string again;
    ResetSaves(store, again);
    EXPECT_EQ(again, "Deleting 0 saved entries\n");
}

}  // namespace
}  // namespace quorvel
