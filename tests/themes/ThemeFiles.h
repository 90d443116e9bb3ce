#pragma once
// Theme collections for the shell tests, written into a private assets folder that replaces the
// real one for the test's lifetime, so a case reads only the files it wrote.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Resources.h"

namespace quorvel::testing {

using Json = nlohmann::ordered_json;

// A complete, valid theme. Colours differ by `shade` so tests can tell themes apart.
inline Json ThemeJson(const std::string& name, int price = 0, int shade = 0x40) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", shade, shade, shade);
    Json theme = Json::object();
    theme["name"] = name;
    theme.update(Json::parse(R"({
        "price": {"type": 0, "value": 0},
        "label": {"labelType": 1, "collection": {"sprites": ["dice1", "dice2"]}},
        "labelColors": ["#000000", "#FFFFFF"],
        "spriteColors": ["#FF0000"],
        "buttonColors": ["#00FF00", "#0000FF"],
        "emptyColor": "#111111",
        "fieldColor": "#222222",
        "text": "#33333380",
        "backgroundColor": "#444444",
        "backgroundSprite": "bg_pattern"
    })"));
    theme["price"]["value"] = price;
    theme["backgroundColor"] = hex;
    return theme;
}

class ScopedAssets {
public:
    ScopedAssets()
        : dir(std::filesystem::temp_directory_path() /
              ("quorvel-shell-assets-" + std::to_string(getpid()))),
          previous(Resources::AssetsDirectory()) {
        std::filesystem::create_directories(dir / "Themes");
        Resources::SetAssetsDirectory(dir);
    }
    ~ScopedAssets() {
        Resources::SetAssetsDirectory(previous);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    ScopedAssets(const ScopedAssets&) = delete;
    ScopedAssets& operator=(const ScopedAssets&) = delete;

    // Writes Themes/<name>.json and forgets what was read before.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / "Themes" / (name + ".json")) << text;
        Resources::ClearCache();
    }
    void WriteCollection(const std::string& modeId, const Json& themes) {
        Write("ThemesCollection" + modeId, Json{{"themes", themes}}.dump());
    }

private:
    std::filesystem::path dir;
    std::filesystem::path previous;
};

}  // namespace quorvel::testing
