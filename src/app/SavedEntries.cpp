#include "app/SavedEntries.h"

#include <memory>
#include <vector>

#include "app/GamePreset.h"
#include "app/ModeTable.h"
#include "board/TakeBack.h"
#include "engine/JsonFields.h"
#include "engine/ReducedMotion.h"
#include "progress/UserProgress.h"
#include "shell/SfxButton.h"

namespace quorvel {

namespace {

// The first-run hints keep their flags under this prefix and the hint's name.
constexpr std::string_view HintPrefix = "Hint.";

// The mode whose saved game the carousel keeps under `key` (its preset's name, or the key of the
// state kept to take its last move back), or nullptr.
const ModeRegistration* ModeSavedUnder(const std::string& key) {
    static const std::vector<GamePreset> presets = GamePreset::LoadAll();
    for (const GamePreset& preset : presets)
        if (preset.name == key || take_back::EarlierKey(preset.name) == key)
            return FindMode(preset.gameTemplate);
    return nullptr;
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
    if (key == ReducedMotion::StoreKey || key == SfxButton::StoreKey ||
        key.starts_with(HintPrefix)) {
        int number = 0;
        return ReadJsonValue(value, number) ? "" : "is not a whole number";
    }
    return "is no entry the game saves";
}

}  // namespace quorvel
