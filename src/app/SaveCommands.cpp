/*
 * Turns the whole store into sorted JSON text and back, and empties it on request. An import runs
 * in stages: size, parse, a check of each entry, the progress record, a copy of the old saves,
 * then one replacing write. The new values are gathered in a map beside the store until that last
 * stage, so an earlier exit leaves the store as it was.
 */
#include "app/SaveCommands.h"

#include <algorithm>
#include <ctime>
#include <map>

#include "app/SavedEntries.h"
#include "engine/JsonFields.h"
#include "engine/NotificationService.h"
#include "progress/UserProgress.h"

namespace quorvel {

static_assert(MaxSavesBytes == MaxSavedJsonBytes, "an import takes what the parser takes");

std::string DumpSaves(PrefStore& store) {
    // Sorted keys make two dumps easy to compare. Strings are shown as stored, not parsed, so a
    // broken save shows exactly what the game will read.
    std::vector<std::string> keys = store.Keys();
    std::sort(keys.begin(), keys.end());
    OrderedJson dump = OrderedJson::object();
    for (const std::string& key : keys) {
        std::optional<PrefStore::Value> value = store.Find(key);
        if (!value) continue;
        if (const int* number = std::get_if<int>(&*value))
            dump[key] = *number;
        else
            dump[key] = std::get<std::string>(*value);
    }
    // The replace handler substitutes invalid UTF-8; the library's default would throw, and one
    // damaged string would stop the whole dump.
    return dump.dump(2, ' ', false, OrderedJson::error_handler_t::replace) + '\n';
}

std::string SavesCopyStem() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    return std::string("saves-before-import-") + stamp;
}

namespace {

int Refuse(std::string& out, const std::string& why) {
    out += "Not saves: " + why + "; nothing was changed\n";
    return 2;
}

std::string Entries(size_t count) {
    return std::to_string(count) + (count == 1 ? " saved entry" : " saved entries");
}

}  // namespace

int ImportSaves(PrefStore& store, const std::string& text, std::string& out, const KeepCopy& keep) {
    if (text.size() > MaxSavesBytes)
        return Refuse(out, "the text is longer than saves can be (" +
                               std::to_string(MaxSavesBytes) + " bytes)");
    // Saves hold whole records as strings, so they nest only two levels: the bounded parser of
    // saved text serves. It keeps the text's order, so the first bad entry is the file's first.
    OrderedJson saves = ParseJson(text);
    if (!saves.is_object()) return Refuse(out, "the text is not a JSON object of saved entries");
    const std::string schedule = NotificationService::StoreKey;
    std::map<std::string, PrefStore::Value> values;
    for (const auto& [key, value] : saves.items()) {
        // Skipped before the check, so even an unreadable schedule in the text cannot refuse the
        // import.
        if (key == schedule) continue;
        if (std::string why = WhyUnreadable(key, value); !why.empty())
            return Refuse(out, "entry \"" + key + "\" " + why);
        int number = 0;
        if (value.is_string())
            values[key] = value.get<std::string>();
        else if (ReadJsonValue(value, number))
            values[key] = number;
    }
    // An empty object gets through the loop without a failure and is refused here.
    if (!values.count(UserProgress::StoreKey))
        return Refuse(out, "the text holds no progress record (\"" +
                               std::string(UserProgress::StoreKey) + "\"), which every export has");

    const KeptCopy copy = keep(DumpSaves(store));
    // An empty `where` alone marks the failure; `error` only supplies the words.
    if (copy.where.empty()) {
        out += "The saves as they are could not be kept aside (" + copy.error +
               "); nothing was changed\n";
        return 1;
    }
    // The write replaces everything, so the device's own schedule has to travel in the new map to
    // survive it.
    if (std::optional<PrefStore::Value> own = store.Find(schedule)) values[schedule] = *own;
    // The carried schedule did not come from the text: with 5 values including it, 4 are reported.
    const size_t imported = values.size() - values.count(schedule);
    if (!store.ReplaceAll(values)) {
        out +=
            "The imported saves could not be written; nothing was changed (the saves as they "
            "are were also kept in " +
            copy.where + ")\n";
        return 1;
    }
    out += "Imported " + Entries(imported) + "; the saves as they were are kept in " + copy.where +
           '\n';
    return 0;
}

int ResetSaves(PrefStore& store, std::string& out) {
    // Unlike the settings screen's reset, this spares no key: settings and the reminder schedule
    // go too.
    std::vector<std::string> keys = store.Keys();
    out += "Deleting " + Entries(keys.size()) + '\n';
    for (const std::string& key : keys) store.DeleteKey(key);
    return 0;
}

}  // namespace quorvel
