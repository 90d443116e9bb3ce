/*
 * Checks how a themes file on disk becomes a ThemesCollection, or an error that tells a content
 * author where to look. Each case builds a valid JSON collection in memory, changes it, writes it
 * into a private assets folder and loads it back through the resource path. Faulty content has to
 * throw std::runtime_error, while surplus themes do not throw and are reported in the `refused`
 * text of the loaded collection. The fixture owns the folder, so a case must write its file before
 * it loads.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ThemeFiles.h"
#include "engine/Log.h"
#include "themes/ThemesCollection.h"

namespace quorvel {
namespace {

using testing::Json;

// ThemeJson paints the background from its shade, #404040 by default; pinning it to #444444 gives
// the field tests a fixed value to expect.
Json ValidTheme(const std::string& name) {
    Json theme = testing::ThemeJson(name);
    theme["backgroundColor"] = "#444444";
    return theme;
}

// Cases below reach into this by index: 0 is A and 1 is B. Both cost 0, which matters for A
// because the first theme must be free.
Json ValidCollection() {
    return Json{{"themes", Json::array({ValidTheme("A"), ValidTheme("B")})}};
}

// The leading :: is needed: inside quorvel a plain `testing` finds quorvel::testing, where
// ScopedAssets lives, and not GoogleTest's namespace. GoogleTest builds a new fixture for each
// test, so no test sees a file another one wrote.
struct ThemesCollectionFiles : ::testing::Test {
    testing::ScopedAssets assets;

    void SetUp() override {
        // Broken content is loaded on purpose here, so log output is swallowed to keep the test
        // report readable.
        Log::SetSink([](LogLevel, std::string_view) {});
    }
    void TearDown() override { Log::SetSink({}); }
    void Write(const std::string& text) { assets.Write("ThemesCollectionTest", text); }
    // The path is relative to the assets folder and has no .json, while Write adds both the Themes
    // folder and the extension.
    ThemesCollection Load() { return ThemesCollection::Load("Themes/ThemesCollectionTest"); }
};

TEST_F(ThemesCollectionFiles, ReadsEveryFieldInOrder) {
    Json collection = ValidCollection();
    // A reference into `collection`, so the edits through it must come before dump().
    Json& b = collection["themes"][1];
    b["price"] = Json{{"type", 1}, {"value", 3}};
    b["label"] = Json{{"labelType", 0}, {"collection", nullptr}};
    b["title"] = "Bee theme";
    Write(collection.dump());

    ThemesCollection loaded = Load();
    // Fatal on purpose: the lines after it index the vector.
    ASSERT_EQ(loaded.themes.size(), 2u);
    const ThemePreset& a = *loaded.themes[0];
    EXPECT_EQ(a.name, "A");
    EXPECT_EQ(a.title, "A") << "without a title of its own, its name";
    EXPECT_EQ(a.price.type, PriceType::Coins);
    EXPECT_EQ(a.label.labelType, LabelType::Sprite);
    ASSERT_TRUE(a.label.collection.has_value());
    EXPECT_EQ(a.label.collection->sprites, (std::vector<std::string>{"dice1", "dice2"}));
    // Six-digit colours get alpha 1. Exact comparison works because 0 and 1 have exact float
    // values.
    EXPECT_EQ(a.labelColors, (std::vector<ColorRgba>{{0, 0, 0, 1}, {1, 1, 1, 1}}));
    EXPECT_EQ(a.spriteColors, (std::vector<ColorRgba>{{1, 0, 0, 1}}));
    EXPECT_EQ(a.buttonColors, (std::vector<ColorRgba>{{0, 1, 0, 1}, {0, 0, 1, 1}}));
    EXPECT_FLOAT_EQ(a.emptyColor.r, 0x11 / 255.0f);
    EXPECT_FLOAT_EQ(a.fieldColor.g, 0x22 / 255.0f);
    // The fourth pair of digits in #33333380 is alpha: 0x80 / 255 is about 0.502.
    EXPECT_FLOAT_EQ(a.text.a, 0x80 / 255.0f);
    EXPECT_FLOAT_EQ(a.backgroundColor.b, 0x44 / 255.0f);
    EXPECT_EQ(a.backgroundSprite, "bg_pattern");

    const ThemePreset& theme = *loaded.themes[1];
    EXPECT_EQ(theme.name, "B");
    EXPECT_EQ(theme.title, "Bee theme");
    EXPECT_EQ(theme.price.type, PriceType::Ads);
    EXPECT_EQ(theme.price.value, 3);
    EXPECT_EQ(theme.label.labelType, LabelType::Text);
    EXPECT_FALSE(theme.label.collection.has_value());
}

TEST_F(ThemesCollectionFiles, SpriteLabelWithoutCollectionIsAllowed) {
    Json collection = ValidCollection();
    // Removes the key altogether, unlike the explicit null given to theme B in the test above.
    collection["themes"][0]["label"].erase("collection");
    Write(collection.dump());
    ThemesCollection loaded = Load();
    EXPECT_EQ(loaded.themes[0]->label.labelType, LabelType::Sprite);
    EXPECT_FALSE(loaded.themes[0]->label.collection.has_value());
}

// One way to spoil a valid collection. `breakIt` edits the JSON in place, and every entry of
// `messageParts` must occur somewhere in the error text, in any order.
struct BrokenCase {
    const char* what;
    std::function<void(Json&)> breakIt;
    std::vector<std::string> messageParts;
};

// A theme is named in the message by its name where it has one, otherwise by its zero-based index:
// erasing B's name yields "theme 1". The out-of-range types, 2 and -1, sit just outside the values
// 0 and 1 that the tests above load.
TEST_F(ThemesCollectionFiles, ContentErrorsNameTheRecordAndTheField) {
    const std::string record = "ThemesCollection 'Themes/ThemesCollectionTest'";
    const std::vector<BrokenCase> cases = {
        {"no themes", [](Json& c) { c["themes"] = Json::array(); }, {record, "holds no theme"}},
        {"themes not a list", [](Json& c) { c["themes"] = 3; }, {record, "'themes' is no list"}},
        {"first theme not free",
         [](Json& c) { c["themes"][0]["price"]["value"] = 10; },
         {record, "theme 'A'", "price.value", "must be free"}},
        {"malformed list colour",
         [](Json& c) { c["themes"][1]["labelColors"][1] = "#12345"; },
         {record, "theme 'B'", "labelColors[1]", "malformed colour", "#12345"}},
        {"colour as a word",
         [](Json& c) { c["themes"][0]["emptyColor"] = "red"; },
         {"theme 'A'", "'emptyColor'", "malformed colour"}},
        {"colour as a number",
         [](Json& c) { c["themes"][0]["fieldColor"] = 7; },
         {"theme 'A'", "'fieldColor'", "malformed colour"}},
        {"empty colour list",
         [](Json& c) { c["themes"][1]["spriteColors"] = Json::array(); },
         {"theme 'B'", "'spriteColors' holds no colour"}},
        {"missing colour",
         [](Json& c) { c["themes"][1].erase("text"); },
         {"theme 'B'", "field 'text' is missing"}},
        {"label type out of range",
         [](Json& c) { c["themes"][0]["label"]["labelType"] = 2; },
         {"theme 'A'", "'labelType' is 2"}},
        {"price type out of range",
         [](Json& c) { c["themes"][1]["price"]["type"] = -1; },
         {"theme 'B'", "'type' is -1"}},
        {"empty sprite collection",
         [](Json& c) { c["themes"][0]["label"]["collection"]["sprites"] = Json::array(); },
         {"theme 'A'", "label.collection.sprites"}},
        {"sprite that is no name",
         [](Json& c) { c["themes"][0]["label"]["collection"]["sprites"][0] = 1; },
         {"theme 'A'", "label.collection.sprites"}},
        {"missing name",
         [](Json& c) { c["themes"][1].erase("name"); },
         {record, "theme 1", "field 'name' is missing"}},
        {"theme not an object", [](Json& c) { c["themes"][1] = "B"; }, {record, "theme 1"}},
        {"title that is no text",
         [](Json& c) { c["themes"][0]["title"] = 5; },
         {"theme 'A'", "field 'title' is no text"}},
    };
    for (const BrokenCase& test : cases) {
        SCOPED_TRACE(test.what);
        // Built anew each round, so one case's damage cannot cause or hide the next one's error.
        Json collection = ValidCollection();
        test.breakIt(collection);
        Write(collection.dump());
        try {
            Load();
            // Not fatal, so the remaining cases still run. An exception of another type is not
            // caught below and fails the whole test.
            ADD_FAILURE() << "loaded without an error";
        } catch (const std::runtime_error& error) {
            for (const std::string& part : test.messageParts) {
                EXPECT_NE(std::string(error.what()).find(part), std::string::npos)
                    << "'" << error.what() << "' lacks '" << part << "'";
            }
        }
    }
}

// The panel shows eight: a ninth is refused (a faulty ninth is not even read), and the mode
// keeps the eight it can show.
TEST_F(ThemesCollectionFiles, MoreThanEightThemesAreRefusedNamingTheFileAndTheFirstEightKept) {
    // 8 is the largest count accepted whole, 9 the first with a surplus, and 12 shows that the
    // message gives the real total.
    for (size_t count : {size_t{8}, size_t{9}, size_t{12}}) {
        SCOPED_TRACE(count);
        Json collection = Json{{"themes", Json::array()}};
        for (size_t i = 0; i < count; ++i) {
            std::string name = "T";  // appended: GCC 12 warns (wrongly) on "T" + a string at -O3
            name += std::to_string(i);
            collection["themes"].push_back(ValidTheme(name));
        }
        // Index 8 is the ninth theme. Its bad colour would make Load throw if it were parsed, so a
        // normal return shows it was skipped.
        if (count > 8) collection["themes"][8]["fieldColor"] = "not a colour";
        Write(collection.dump());

        ThemesCollection loaded = Load();
        ASSERT_EQ(loaded.themes.size(), 8u);
        EXPECT_EQ(loaded.themes.front()->name, "T0");
        EXPECT_EQ(loaded.themes.back()->name, "T7");
        if (count == 8) {
            EXPECT_EQ(loaded.refused, "");
            continue;
        }
        const std::string file = (std::filesystem::path(Resources::AssetsDirectory()) / "Themes" /
                                  "ThemesCollectionTest.json")
                                     .string();
        // The message counts what the file contains, not what was kept: "holds 12" for twelve
        // themes although eight are loaded.
        std::string holds = "holds ";
        holds += std::to_string(count);
        for (const std::string& part : {file, holds, std::string("at most 8")}) {
            EXPECT_NE(loaded.refused.find(part), std::string::npos)
                << "'" << loaded.refused << "' lacks '" << part << "'";
        }
    }
}

TEST_F(ThemesCollectionFiles, MissingOrUnreadableResourceIsAContentError) {
    EXPECT_THROW(ThemesCollection::Load("Themes/ThemesCollectionNone"), std::runtime_error);
    // Cut off inside the list, so this fails as JSON syntax before any theme can be checked.
    Write("{\"themes\": [");
    EXPECT_THROW(Load(), std::runtime_error);
}

}  // namespace
}  // namespace quorvel
