#pragma once
// The carousel's modes as assets/presets.json lists them, read from the file itself: the list
// must be known before any test runs, so tests over every mode name each of them.

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace quorvel::testing {

struct Preset {
    std::string name;
    std::string gameTemplate;
};
// Names the preset in test listings instead of the bytes of the struct.
inline void PrintTo(const Preset& preset, std::ostream* out) {
    *out << preset.name << " (" << preset.gameTemplate << ")";
}

inline std::vector<Preset> ShippedPresets() {
    std::ifstream in(QUORVEL_SOURCE_DIR "/assets/presets.json");
    const auto json = nlohmann::json::parse(in);
    std::vector<Preset> presets;
    for (const auto& preset : json.at("presets"))
        presets.push_back({preset.at("name"), preset.at("template")});
    return presets;
}

}  // namespace quorvel::testing
