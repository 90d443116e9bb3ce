/*
 * Checks how an assets folder is chosen and how a folder of SVG sprites is loaded, using real
 * files in a scratch folder under the system's temporary directory. The choice depends on the
 * process-wide QUORVEL_ASSETS variable, so the fixture remembers its value before a test and puts
 * it back afterwards. Each test builds the folders it needs, and some add or remove them between
 * calls to see which candidate wins next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "backends/sdl/AssetsFolder.h"
#include "backends/sdl/SpriteLibrary.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at once apart; tests within one process share
        // the path, so each relies on the previous TearDown having emptied it.
        root_ = fs::temp_directory_path() / ("quorvel-assets-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "sprites");
        if (const char* env = std::getenv("QUORVEL_ASSETS")) savedEnv_ = env;
    }
    void TearDown() override {
        fs::remove_all(root_);
        // An empty string stands for "was not set", so a variable that was set but empty also ends
        // up unset.
        if (savedEnv_.empty()) {
            unsetenv("QUORVEL_ASSETS");
        } else {
            setenv("QUORVEL_ASSETS", savedEnv_.c_str(), 1);
        }
    }
    void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

    fs::path root_;
    std::string savedEnv_;
};

TEST_F(AssetsTest, TheCommandLineWinsThenTheEnvironment) {
    // The variable names a folder that does not exist, so only the argument can give root_.
    setenv("QUORVEL_ASSETS", "/no/such/folder", 1);
    AssetsFolderResult given = FindAssetsFolder(root_.string());
    EXPECT_EQ(given.error, "");
    EXPECT_EQ(given.folder, root_);

    setenv("QUORVEL_ASSETS", root_.c_str(), 1);
    AssetsFolderResult fromEnvironment = FindAssetsFolder("");
    EXPECT_EQ(fromEnvironment.error, "");
    EXPECT_EQ(fromEnvironment.folder, root_);
}

TEST_F(AssetsTest, AMissingFolderIsNamedAndNotReplacedByAnother) {
    // The variable names a usable folder here, so silently falling back to it would show up as a
    // missing error.
    setenv("QUORVEL_ASSETS", root_.c_str(), 1);
    AssetsFolderResult given = FindAssetsFolder("/no/such/assets");
    EXPECT_EQ(given.error, "assets folder not found: /no/such/assets (from --assets)");
    EXPECT_TRUE(given.folder.empty());

    setenv("QUORVEL_ASSETS", "/no/such/either", 1);
    AssetsFolderResult fromEnvironment = FindAssetsFolder("");
    EXPECT_EQ(fromEnvironment.error,
              "assets folder not found: /no/such/either (from QUORVEL_ASSETS)");
}

// An installed game (here an executable folder under root_/prefix) takes the data installed with
// it before any `assets` folder above it, and still yields to the command line and the
// environment.
TEST_F(AssetsTest, TheInstalledDataComesAfterTheCommandLineAndTheEnvironment) {
    unsetenv("QUORVEL_ASSETS");
    // Joining an empty name leaves a trailing separator on the path.
    const fs::path games = root_ / "prefix" / "games" / "";
    const fs::path installed = InstalledAssetsFolder(games);
    fs::create_directories(games);
    // This folder is two levels above the executable's, and the installed one does not exist yet,
    // so the upward search has to find it.
    fs::create_directories(root_ / "assets");
    EXPECT_EQ(FindAssetsFolder("", games).folder, root_ / "assets");

    fs::create_directories(installed);
    EXPECT_EQ(FindAssetsFolder("", games).folder, installed);
    EXPECT_EQ(FindAssetsFolder((root_ / "sprites").string(), games).folder, root_ / "sprites");
    setenv("QUORVEL_ASSETS", root_.c_str(), 1);
    EXPECT_EQ(FindAssetsFolder("", games).folder, root_);

    unsetenv("QUORVEL_ASSETS");
    // With both candidates gone, the error must still name the installed path that was tried.
    fs::remove_all(installed);
    fs::remove_all(root_ / "assets");
    AssetsFolderResult none = FindAssetsFolder("", games);
    EXPECT_TRUE(none.folder.empty());
    EXPECT_NE(none.error.find(installed.string()), std::string::npos) << none.error;
}

TEST_F(AssetsTest, SpriteLibraryReadsEverySvgAndNamesWhatItCannotRead) {
    Write(root_ / "sprites" / "coin.svg", "<svg/>");
    Write(root_ / "sprites" / "notes.txt", "not a sprite");
    SpriteLibrary sprites;
    EXPECT_EQ(sprites.Load(root_ / "sprites"), "");
    EXPECT_EQ(sprites.Count(), 1u);

    // A directory with a sprite's extension must be reported, whereas notes.txt was passed over
    // without error.
    fs::create_directory(root_ / "sprites" / "odd.svg");
    SpriteLibrary withFolder;
    EXPECT_EQ(withFolder.Load(root_ / "sprites"),
              "sprite cannot be read: " + (root_ / "sprites" / "odd.svg").string());
    // Removed so that the next error can only come from the dangling link.
    fs::remove(root_ / "sprites" / "odd.svg");

    fs::create_symlink(root_ / "nowhere.svg", root_ / "sprites" / "dangling.svg");
    SpriteLibrary withLink;
    EXPECT_EQ(withLink.Load(root_ / "sprites"),
              "sprite cannot be read: " + (root_ / "sprites" / "dangling.svg").string());

    SpriteLibrary missing;
    EXPECT_EQ(missing.Load(root_ / "none"),
              "sprites folder not found: " + (root_ / "none").string());
}

}  // namespace
}  // namespace quorvel
