/*
 * Checks how the game's data folder is chosen and made. One test runs a table of cases through
 * LocateDataDirectory with three environment variables set for each case; the other two call
 * PrepareDataDirectory on folders that can and cannot be made, and count the errors logged. The
 * environment belongs to the whole process, so the tests change it through ScopedEnv objects,
 * which put the old values back when their scope ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "TestSupport.h"
#include "backends/desktop/DataDirectory.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// Sets (or, for null, removes) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name(name) {
        // The old value is copied before the change, since setenv may invalidate the pointer
        // getenv returned. A variable that was unset leaves previous without a value, which
        // differs from one set to empty text.
        if (const char* old = std::getenv(name)) previous = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { previous ? setenv(name, previous->c_str(), 1) : unsetenv(name); }

private:
    // Only the pointer is kept and the destructor reads it again, so the name must outlive the
    // object; the tests pass string literals.
    const char* name;
    std::optional<std::string> previous;
};

struct LocationCase {
    const char* name;
    std::optional<std::string> option;
    // For these three variables null removes the variable, while "" sets it to empty text.
    const char* dataDir;
    const char* xdg;
    const char* home;
    fs::path expected;
};

TEST(DataDirectoryTest, TheFolderFollowsTheOverrideOrder) {
    const std::vector<LocationCase> cases = {
        {"option first", "/opt/saves", "/env/saves", "/xdg", "/home/p", "/opt/saves"},
        {"then the variable", std::nullopt, "/env/saves", "/xdg", "/home/p", "/env/saves"},
        {"an empty option counts as none", "", "/env/saves", "/xdg", "/home/p", "/env/saves"},
        {"then XDG", std::nullopt, nullptr, "/xdg", "/home/p", "/xdg/quorvel"},
        {"empty variables count as unset", std::nullopt, "", "", "/home/p",
         "/home/p/.local/share/quorvel"},
        {"a relative XDG is ignored", std::nullopt, nullptr, "rel/xdg", "/home/p",
         "/home/p/.local/share/quorvel"},
        {"then home", std::nullopt, nullptr, nullptr, "/home/p", "/home/p/.local/share/quorvel"},
        {"nothing at all", std::nullopt, nullptr, nullptr, nullptr, ""},
        {"a relative option is taken as given", "saves", nullptr, nullptr, "/home/p", "saves"},
    };
    for (const LocationCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv dataDir("QUORVEL_DATA_DIR", c.dataDir);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(LocateDataDirectory(c.option), c.expected);
    }
}

TEST(DataDirectoryTest, PreparingMakesTheFolder) {
    testing::TempFolder folder;
    ScopedEnv dataDir("QUORVEL_DATA_DIR", nullptr);
    // No HOME is needed, because XDG_DATA_HOME comes before it in the order.
    ScopedEnv xdg("XDG_DATA_HOME", folder.Path().c_str());
    testing::LogRecorder log;
    fs::path made = PrepareDataDirectory(std::nullopt);
    EXPECT_EQ(made, folder.Path() / "quorvel");
    EXPECT_TRUE(fs::is_directory(made));
    EXPECT_EQ(PrepareDataDirectory(std::nullopt), made);  // an existing folder is fine
    EXPECT_TRUE(log.Errors().empty());
}

TEST(DataDirectoryTest, AFolderThatCannotBeMadeGivesNoneAndOneError) {
    testing::TempFolder folder;
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // loop.
    std::ofstream(folder.Path() / "file") << "in the way";
    // The first path is itself a file; the second would need a folder beneath a file.
    for (const fs::path& blocked : {folder.Path() / "file", folder.Path() / "file" / "below"}) {
        SCOPED_TRACE(blocked);
        testing::LogRecorder log;
        EXPECT_EQ(PrepareDataDirectory(blocked.string()), fs::path());
        EXPECT_EQ(log.Errors().size(), 1u);
    }
    // With no option and none of the variables, there is no folder to try, and that too must log
    // one error.
    ScopedEnv dataDir("QUORVEL_DATA_DIR", nullptr);
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    testing::LogRecorder log;
    EXPECT_EQ(PrepareDataDirectory(std::nullopt), fs::path());
    EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
}  // namespace quorvel
