/*
 * Reads the carousel's modes out of a JSON resource in one pass, keeping the order of its array. A
 * resource or record that cannot be used ends the load with an exception, so a caller gets a
 * complete list of at least one mode or no list.
 */
#include "app/GamePreset.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/Resources.h"

namespace quorvel {

std::vector<GamePreset> GamePreset::LoadAll(const std::string& path) {
    const nlohmann::ordered_json* json = Resources::LoadJson(path);
    if (!json || !json->is_object() || !json->contains("presets") || !(*json)["presets"].is_array())
        throw std::runtime_error("presets \"" + path +
                                 "\": missing or without a \"presets\" array");
    std::vector<GamePreset> presets;
    for (const auto& entry : (*json)["presets"]) {
        GamePreset preset;
        // A record is pushed after its last field is read, so presets.size() is the index of the
        // one in hand: trouble in the third record is reported as #2.
        auto field = [&](const char* name) -> const nlohmann::ordered_json& {
            if (!entry.is_object() || !entry.contains(name))
                throw std::runtime_error("preset #" + std::to_string(presets.size()) + " in \"" +
                                         path + "\": missing \"" + name + "\"");
            return entry[name];
        };
        // A wrong JSON type or an absent price key throws nlohmann's own exception, which says
        // nothing of the record; the handler adds its index and the path.
        try {
            preset.name = field("name").get<std::string>();
            preset.title = entry.value("title", preset.name);
            preset.gameTemplate = field("template").get<std::string>();
            const auto& price = field("price");
            int type = price.at("type").get<int>();
            // Tested before the cast, which would turn any number into a PriceType.
            if (type != 0 && type != 1) throw std::runtime_error("price type out of range");
            preset.price = {static_cast<PriceType>(type), price.at("value").get<int>()};
        } catch (const nlohmann::json::exception& e) {
            throw std::runtime_error("preset #" + std::to_string(presets.size()) + " in \"" + path +
                                     "\": " + e.what());
        }
        presets.push_back(std::move(preset));
    }
    if (presets.empty()) throw std::runtime_error("presets \"" + path + "\": no presets");
    return presets;
}

}  // namespace quorvel
