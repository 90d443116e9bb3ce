/*
 * Fills the advertising settings from JSON over the built-in defaults. Load reads the numbers and
 * colours by key, then collects the mode names of the presets record and uses that set to filter
 * the cards. The Read overloads leave their target untouched when the key is absent or the type
 * differs, which lets each member fall back on its own.
 */
#include "services/HouseAdsSettings.h"

#include <nlohmann/json.hpp>

#include <set>

#include "engine/Resources.h"

namespace quorvel {

namespace {

using Json = nlohmann::ordered_json;

// Integers count as numbers too, so 5 is read as 5.0, while the string "5" is ignored.
void Read(const Json& record, const char* key, float& out) {
    auto it = record.find(key);
    if (it != record.end() && it->is_number()) out = it->get<float>();
}

void Read(const Json& record, const char* key, std::string& out) {
    auto it = record.find(key);
    if (it != record.end() && it->is_string()) out = it->get<std::string>();
}

void Read(const Json& record, const char* key, ColorRgba& out) {
    auto it = record.find(key);
    if (it != record.end() && it->is_string())
        ColorRgba::Parse(it->get<std::string>().c_str(), out);
}

}  // namespace

HouseAdsSettings HouseAdsSettings::Load() {
    HouseAdsSettings settings;
    const Json* record = Resources::LoadJson("ads");
    if (!record || !record->is_object()) return settings;
    Read(*record, "readyDelaySeconds", settings.readyDelaySeconds);
    Read(*record, "interstitialCountdownSeconds", settings.interstitialCountdownSeconds);
    Read(*record, "rewardedSeconds", settings.rewardedSeconds);
    Read(*record, "bannerHeight", settings.bannerHeight);
    Read(*record, "backdropColor", settings.backdropColor);
    Read(*record, "cardColor", settings.cardColor);
    Read(*record, "titleColor", settings.titleColor);
    Read(*record, "textColor", settings.textColor);
    Read(*record, "accentColor", settings.accentColor);
    Read(*record, "bannerColor", settings.bannerColor);
    std::set<std::string> modes;
    if (const Json* presets = Resources::LoadJson("presets"); presets && presets->is_object()) {
        if (auto list = presets->find("presets"); list != presets->end() && list->is_array()) {
            for (const Json& preset : *list) {
                std::string name;
                if (preset.is_object()) Read(preset, "name", name);
                // A preset without a name adds an empty string; that admits no extra card, because
                // the filter below looks up only non-empty modes.
                modes.insert(name);
            }
        }
    }
    if (auto cards = record->find("cards"); cards != record->end() && cards->is_array()) {
        for (const Json& entry : *cards) {
            if (!entry.is_object()) continue;
            HouseAdCard card;
            Read(entry, "title", card.title);
            Read(entry, "text", card.text);
            Read(entry, "sprite", card.sprite);
            Read(entry, "mode", card.mode);
            Read(entry, "sceneObject", card.sceneObject);
            // With no readable presets the set is empty, so each card that names a mode is dropped
            // and cards without one stay.
            if (!card.mode.empty() && !modes.count(card.mode)) continue;
            settings.cards.push_back(std::move(card));
        }
    }
    return settings;
}

}  // namespace quorvel
