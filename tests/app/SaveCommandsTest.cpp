/*
 * Runs the dump, import and reset commands on in-memory stores and checks the exit code, the
 * printed text and what the store holds afterwards. A dump is also the yardstick for the other
 * checks: it carries key, type and value of each entry, so two stores with equal dumps hold the
 * same saves. Import takes such a dump as its input, which makes the pair a round trip from one
 * device to another.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/SaveCommands.h"

namespace quorvel {
namespace {

TEST(SaveCommandsTest, DumpShowsEveryEntrySortedWithItsType) {
    MemoryPrefStore store;
    store.SetString("UserProgress", R"({"coins":5})");
    store.SetInt("Sfx", 0);
    store.SetString("Merged", "not json \"at all\"");
    // Reading with a default can't tell a stored "a" from a missing or differently typed entry
    // when the default is "a" too. With "b" stored as well, changing to that default would not
    // hide the mistake.
    store.SetString("a", "a");  // a string equal to the probe default is still a string
    store.SetString("b", "b");
    store.SetInt("n", -7);
    std::ostringstream out;
    EXPECT_EQ(DumpSaves(store, out), 0);
    // The order is by character code, capitals before small letters: "UserProgress" precedes "a".
    // A value that is itself JSON stays an escaped string and is not nested.
    EXPECT_EQ(out.str(),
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
    std::ostringstream out;
    EXPECT_EQ(DumpSaves(store, out), 0);
    EXPECT_EQ(out.str(), "{}\n");
}

std::string Dump(PrefStore& store) {
    std::ostringstream out;
    DumpSaves(store, out);
    return out.str();
}

// What one device exported is what the other has after the import, strings and numbers
// alike, entries it had of its own gone; its reminder schedule is its own and stays.
TEST(SaveCommandsTest, ImportMakesTheStoreWhatWasDumpedButKeepsTheDevicesReminders) {
    MemoryPrefStore from;
    from.SetString("UserProgress", R"({"coins":5,"currentGameId":"Merged"})");
    // A line break, quotes and a non-ASCII letter must all survive the escaping on the way out and
    // back.
    from.SetString("Merged", "{\"board\":[1,2]}\n\u00e9");
    from.SetInt("Sfx", 0);
    // The lowest `int`, written as a difference because 2147483648 itself doesn't fit an `int`.
    from.SetInt("min", -2147483647 - 1);
    from.SetString("number-like", "7");
    from.SetString("Notifications", R"({"nextId":9})");

    MemoryPrefStore to;
    to.SetString("UserProgress", R"({"coins":900})");
    to.SetString("OtherMode", "{}");
    to.SetString("Notifications", R"({"nextId":2})");

    std::ostringstream out;
    // Six entries are dumped but five imported: "Notifications" is left out.
    EXPECT_EQ(ImportSaves(to, Dump(from), out), 0);
    EXPECT_EQ(out.str(), "Imported 5 saved entries\n");
    // With the receiver's own schedule put into `from`, equal dumps prove that everything else was
    // taken over and "OtherMode" is gone.
    from.SetString("Notifications", R"({"nextId":2})");
    EXPECT_EQ(Dump(to), Dump(from));
    // The defaults differ from the stored values, so a missing entry can't pass.
    EXPECT_EQ(to.GetInt("min", 1), -2147483647 - 1);
    EXPECT_EQ(to.GetString("number-like", "a"), "7");
}

TEST(SaveCommandsTest, ImportOfTextThatIsNoSavesChangesNothing) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Several texts put a valid "UserProgress" before the bad part, so an import that wrote
    // entries while still checking would change the store. 2147483648 is one above the highest
    // `int`.
    const Case cases[] = {
        {"", "Not saves: the text is not a JSON object of saved entries; nothing was changed\n"},
        {"[1, 2]",
         "Not saves: the text is not a JSON object of saved entries; nothing was changed\n"},
        {R"({"UserProgress": "{}", "Merged": )",
         "Not saves: the text is not a JSON object of saved entries; nothing was changed\n"},
        {R"({"UserProgress": "{}", "Sfx": 1.5})",
         "Not saves: entry \"Sfx\" is neither a string nor a whole number; nothing was changed\n"},
        {R"({"UserProgress": "{}", "Sfx": 2147483648})",
         "Not saves: entry \"Sfx\" is neither a string nor a whole number; nothing was changed\n"},
        {R"({"UserProgress": {"coins": 5}})",
         "Not saves: entry \"UserProgress\" is neither a string nor a whole number; nothing was "
         "changed\n"},
        {R"({"Sfx": null})",
         "Not saves: entry \"Sfx\" is neither a string nor a whole number; nothing was changed\n"},
    };
    for (const Case& c : cases) {
        MemoryPrefStore store;
        store.SetString("UserProgress", R"({"coins":3})");
        store.SetInt("Sfx", 1);
        const std::string before = Dump(store);
        std::ostringstream out;
        EXPECT_EQ(ImportSaves(store, c.text, out), 2) << c.text;
        EXPECT_EQ(out.str(), c.message) << c.text;
        EXPECT_EQ(Dump(store), before) << c.text;
    }
}

TEST(SaveCommandsTest, ResetTellsHowManyAndDeletesThem) {
    MemoryPrefStore store;
    store.SetString("UserProgress", "{}");
    store.SetInt("Sfx", 1);
    store.SetString("Merged", "{}");
    std::ostringstream out;
    EXPECT_EQ(ResetSaves(store, out), 0);
    EXPECT_EQ(out.str(), "Deleting 3 saved entries\n");
    EXPECT_TRUE(store.Keys().empty());
    std::ostringstream again;
    // Resetting an empty store still reports its count, 0.
    ResetSaves(store, again);
    EXPECT_EQ(again.str(), "Deleting 0 saved entries\n");
}

}  // namespace
}  // namespace quorvel
