/*
 * Runs the file helpers against a real folder under the system's temporary directory. The fixture
 * empties that folder before a test and deletes it afterwards, and the tests write, read and list
 * through paths inside it. Path joining is checked without the fixture, as it needs no disk.
 */
#include "engine/Files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quorvel {
namespace {

class FilesTest : public testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps tests of this fixture that run side by side out of each other's
        // folders.
        folder = std::filesystem::temp_directory_path() /
                 (std::string("quorvel-files-") +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string In(const std::string& name) const { return files::Join(folder.string(), name); }

    std::filesystem::path folder;
};

TEST_F(FilesTest, WhatIsWrittenIsReadBackByteForByte) {
    // Bigger than one read, with a zero byte and no line end at the end.
    std::string text(40000, 'x');
    text[123] = '\0';
    text += "\r\nend";
    ASSERT_TRUE(files::Write(In("a.json"), text));
    EXPECT_TRUE(files::Exists(In("a.json")));
    EXPECT_EQ(files::Read(In("a.json")), text);
    // A shorter text must replace all 40005 bytes, leaving no old tail.
    ASSERT_TRUE(files::Write(In("a.json"), "short"));
    EXPECT_EQ(files::Read(In("a.json")), "short");
}

TEST_F(FilesTest, WhatIsMissingIsNothing) {
    EXPECT_FALSE(files::Exists(In("none")));
    EXPECT_EQ(files::Read(In("none")), std::nullopt);
    EXPECT_FALSE(files::Write(In("none/a.json"), "x"));
    // A missing folder gives nullopt, which callers can tell from an empty list.
    EXPECT_EQ(files::List(In("none"), ".json"), std::nullopt);
}

TEST_F(FilesTest, AListHoldsTheSortedNamesWithTheSuffixOnly) {
    for (const char* name : {"b.json", "a.json", "c.svg", ".json", "d.json.bak"})
        ASSERT_TRUE(files::Write(In(name), "{}"));
    // ".json" has no name before the suffix, and "d.json.bak" does not end with it.
    EXPECT_EQ(files::List(folder.string(), ".json"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(files::List(folder.string() + "/", ".svg"), (std::vector<std::string>{"c"}));
}

TEST(FilesJoin, OneSlashBetween) {
    EXPECT_EQ(files::Join("assets", "sprites"), "assets/sprites");
    EXPECT_EQ(files::Join("assets/", "sprites"), "assets/sprites");
    EXPECT_EQ(files::Join("", "sprites"), "sprites");
}

}  // namespace
}  // namespace quorvel
