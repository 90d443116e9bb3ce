#include "app/SavedEntries.h"

#include <memory>
#include <optional>
#include <vector>

#include "app/GamePreset.h"
#include "app/ModeTable.h"
#include "board/TakeBack.h"
#include "engine/JsonFields.h"
#include "engine/ReducedMotion.h"
#include "engine/Vibration.h"
#include "progress/Daily.h"
#include "progress/Statistics.h"
#include "progress/UserProgress.h"
#include "shell/SfxButton.h"

namespace quorvel {

namespace {

// The first-run hints keep their flags under this prefix and the hint's name.
constexpr std::string_view HintPrefix = "Hint.";

// The day's game of a mode whose key begins `key` ("<mode>.Daily.<date>"), or none.
std::optional<std::string> DayStateKey(const std::string& key, const std::string& mode) {
    const std::string prefix = daily::StateKey(mode, {});
    const size_t start = prefix.size() - daily::Format({}).size();
    if (key.compare(0, start, prefix, 0, start) != 0 || key.size() < prefix.size()) return {};
    const std::optional<daily::Date> date =
        daily::ParseDate(key.substr(start, prefix.size() - start));
    if (!date) return {};
    return daily::StateKey(mode, *date);
}

// The mode whose saved game the carousel keeps under `key` (its preset's name or a day's key,
// or the key of the state kept to take its last move back), or nullptr.
const ModeRegistration* ModeSavedUnder(const std::string& key) {
    static const std::vector<GamePreset> presets = GamePreset::LoadAll();
    for (const GamePreset& preset : presets) {
        const std::string game = DayStateKey(key, preset.name).value_or(preset.name);
        if (game == key || take_back::EarlierKey(game) == key) return FindMode(preset.gameTemplate);
    }
    return nullptr;
}

// The count of a day's take-backs beside its game.
bool IsTakeBacksOfADay(const std::string& key) {
    static const std::vector<GamePreset> presets = GamePreset::LoadAll();
    for (const GamePreset& preset : presets)
        if (const auto game = DayStateKey(key, preset.name);
            game && daily::TakeBacksKey(*game) == key)
            return true;
    return false;
}

}  // namespace

std::string WhyUnreadable(const std::string& key, const OrderedJson& value) {
    const std::string* text = value.is_string() ? &value.get_ref<const std::string&>() : nullptr;
    if (key == UserProgress::StoreKey)
        return text && UserProgress::IsReadable(*text) ? ""
                                                       : "is not a progress record the game reads";
    if (const ModeRegistration* mode = ModeSavedUnder(key))
        return text && mode->newState()->ReadJson(*text) ? ""
                                                         : "is not a saved game the game reads";
    // Saves exported between a take-back's note and the next start: that start finishes it.
    if (key == take_back::NoteKey)
        return text && take_back::IsReadableNote(*text) ? ""
                                                        : "is not a take-back the game can finish";
    // The statistics read what they can of any object.
    if (key == Statistics::StoreKey)
        return text && ParseJson(*text).is_object() ? "" : "is not a record of statistics";
    if (key == daily::FinishedKey)
        return text && daily::IsFinishedList(*text) ? "" : "is not a list of days the game reads";
    if (key == ReducedMotion::StoreKey || key == SfxButton::StoreKey ||
        key == Vibration::StoreKey || key.starts_with(HintPrefix) || IsTakeBacksOfADay(key)) {
        int number = 0;
        return ReadJsonValue(value, number) ? "" : "is not a whole number";
    }
    return "is no entry the game saves";
}

}  // namespace quorvel
