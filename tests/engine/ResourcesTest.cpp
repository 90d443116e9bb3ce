/*
 * Checks how JSON files and templates are found by name, against a temporary assets folder written
 * afresh for each test. SetUp writes one good and one cut-off file, points Resources at the folder
 * and collects error lines through the log sink. The tests then load by path without the
 * extension, and TearDown undoes the shared settings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace quorvel {
namespace {

struct ResourcesTest : ::testing::Test {
    // Each test its own folder: CTest runs the tests of this file at the same time.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("quorvel-resources-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Read while the fixture is being constructed, before SetUp replaces the setting, so TearDown
    // has the old directory to restore.
    std::filesystem::path previous = Resources::AssetsDirectory();
    std::vector<std::string> errors;

    void SetUp() override {
        std::filesystem::create_directories(dir / "Themes");
        std::ofstream(dir / "Themes" / "Good.json") << R"({"themes": [1, 2]})";
        std::ofstream(dir / "Themes" / "Broken.json") << R"({"themes": [)";
        Resources::SetAssetsDirectory(dir);
        Log::SetSink([this](LogLevel level, std::string_view m) {
            if (level == LogLevel::Error) errors.emplace_back(m);
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so it must be removed before the fixture is destroyed.
        Log::SetSink({});
        Resources::SetAssetsDirectory(previous);
        std::filesystem::remove_all(dir);
    }
};

TEST_F(ResourcesTest, PathsMapOntoJsonFilesAndAreCached) {
    const auto* good = Resources::LoadJson("Themes/Good");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->at("themes").size(), 2u);
    // Compares pointers, not contents: a second parse would give an equal document at another
    // address.
    EXPECT_EQ(Resources::LoadJson("Themes/Good"), good);
}

TEST_F(ResourcesTest, MissingAndBrokenFilesGiveNullAndOneErrorEach) {
    EXPECT_EQ(Resources::LoadJson("Themes/Missing"), nullptr);
    EXPECT_EQ(Resources::LoadJson("Themes/Broken"), nullptr);
    EXPECT_EQ(Resources::LoadJson("Themes/Broken"), nullptr);
    // Three failed loads give only two errors, because asking again for the broken file returns
    // null without reporting it again.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Missing"), std::string::npos);
    EXPECT_NE(errors[1].find("Broken"), std::string::npos);
}

TEST_F(ResourcesTest, TemplatesByName) {
    Resources::RegisterTemplate({"CoinVFX", {}, nullptr});
    ASSERT_NE(Resources::LoadTemplate("CoinVFX"), nullptr);
    EXPECT_EQ(Resources::LoadTemplate("CoinVFX")->name, "CoinVFX");
    EXPECT_EQ(Resources::LoadTemplate("Nothing"), nullptr);
    // A second builder of the same name would silently replace the first.
    EXPECT_THROW(Resources::RegisterTemplate({"CoinVFX", {}, nullptr}), std::logic_error);
}

}  // namespace
}  // namespace quorvel
