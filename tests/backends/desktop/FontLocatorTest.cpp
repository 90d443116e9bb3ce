/*
 * Checks FindBoldSansFont and FontCacheFile against real files and a changed environment. The
 * first test works in a folder of its own: it plants a path in the cache file, deletes the font
 * that path names, then blanks the cache, watching the answer and the cache after each step. The
 * second sets only environment variables and compares the resulting path.
 */
#include "backends/desktop/FontLocator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <unistd.h>

namespace quorvel {
namespace {

namespace fs = std::filesystem;

class FontLocatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("quorvel-font-" + std::to_string(::getpid()));
        // The folder is cleared but not made: the first lookup has to create it, and the test's
        // later writes rely on that.
        fs::remove_all(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string Read(const fs::path& file) {
        // A missing or empty file reads as "", so a cache that was never written fails the
        // comparison.
        std::ifstream in(file);
        std::string line;
        std::getline(in, line);
        return line;
    }

    fs::path folder_;
};

TEST_F(FontLocatorTest, TheAnswerIsKeptAndUsedWhileItsFileExists) {
    fs::path cache = folder_ / "quorvel" / "font-path";
    std::string found = FindBoldSansFont(cache);
    ASSERT_NE(found, "") << "no bold sans-serif font (install fonts-dejavu-core)";
    EXPECT_EQ(found, FindBoldSansFont());
    EXPECT_EQ(Read(cache), found);

    // A kept font that exists is the answer, whatever fontconfig would say.
    fs::path other = folder_ / "Other-Bold.ttf";
    std::ofstream(other) << "a font";
    // The temporary stream closes at the end of the statement, so the lookup sees the whole line.
    std::ofstream(cache) << other.string() << "\n";
    EXPECT_EQ(FindBoldSansFont(cache), other.string());

    // Once it is gone, fontconfig answers again and the cache follows.
    fs::remove(other);
    EXPECT_EQ(FindBoldSansFont(cache), found);
    EXPECT_EQ(Read(cache), found);
    // An empty or unreadable cache is asked past too.
    std::ofstream(cache) << "\n";
    EXPECT_EQ(FindBoldSansFont(cache), found);
}

TEST_F(FontLocatorTest, TheCacheLivesInTheUsersCacheFolder) {
    const char* savedCache = std::getenv("XDG_CACHE_HOME");
    const char* savedHome = std::getenv("HOME");
    // Copied because setenv may invalidate what getenv returned; the pointers are only tested for
    // null afterwards.
    std::string cache = savedCache ? savedCache : "", home = savedHome ? savedHome : "";
    setenv("XDG_CACHE_HOME", "/var/cache-of-mine", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(FontCacheFile(), fs::path("/var/cache-of-mine/quorvel/font-path"));
    // A relative XDG_CACHE_HOME is not one.
    setenv("XDG_CACHE_HOME", "relative", 1);
    EXPECT_EQ(FontCacheFile(), fs::path("/home/player/.cache/quorvel/font-path"));
    unsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(FontCacheFile(), fs::path("/home/player/.cache/quorvel/font-path"));
    unsetenv("HOME");
    EXPECT_EQ(FontCacheFile(), fs::path());
    if (savedCache) setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    if (savedHome) setenv("HOME", home.c_str(), 1);
}

}  // namespace
}  // namespace quorvel
