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
    store.SetString("a", "a");  // a string equal to the probe default is still a string
    store.SetString("b", "b");
    store.SetInt("n", -7);
    std::ostringstream out;
    EXPECT_EQ(DumpSaves(store, out), 0);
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
    ResetSaves(store, again);
    EXPECT_EQ(again.str(), "Deleting 0 saved entries\n");
}

}  // namespace
}  // namespace quorvel
