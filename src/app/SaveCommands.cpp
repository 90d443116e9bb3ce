#include "app/SaveCommands.h"

#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/JsonFields.h"
#include "engine/NotificationService.h"

namespace quorvel {

int DumpSaves(PrefStore& store, std::ostream& out) {
    // nlohmann::json keeps its keys sorted. Strings are shown as stored, not parsed, so a broken
    // save shows exactly what the game will read.
    nlohmann::json dump = nlohmann::json::object();
    for (const std::string& key : store.Keys()) {
        // The store tells an int from a string only by its defaults: a stored string is returned
        // whatever the default is.
        std::string text = store.GetString(key, "a");
        if (text == "a" && store.GetString(key, "b") == "b") {
            dump[key] = store.GetInt(key);
        } else {
            dump[key] = text;
        }
    }
    out << dump.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    return 0;
}

int ImportSaves(PrefStore& store, const std::string& text, std::ostream& out) {
    // Saves hold whole records as strings, so they nest only two levels: the bounded parser of
    // saved text serves.
    OrderedJson saves = ParseJson(text);
    if (!saves.is_object()) {
        out << "Not saves: the text is not a JSON object of saved entries; nothing was changed\n";
        return 2;
    }
    const std::string schedule = NotificationService::StoreKey;
    std::map<std::string, std::variant<std::string, int>> values;
    for (const auto& [key, value] : saves.items()) {
        int number = 0;
        if (key == schedule) continue;
        if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else if (ReadJsonValue(value, number)) {
            values[key] = number;
        } else {
            out << "Not saves: entry \"" << key
                << "\" is neither a string nor a whole number; nothing was changed\n";
            return 2;
        }
    }
    for (const std::string& key : store.Keys())
        if (key != schedule && !values.count(key)) store.DeleteKey(key);
    for (const auto& [key, value] : values) {
        if (const int* number = std::get_if<int>(&value))
            store.SetInt(key, *number);
        else
            store.SetString(key, std::get<std::string>(value));
    }
    out << "Imported " << values.size() << (values.size() == 1 ? " saved entry" : " saved entries")
        << '\n';
    return 0;
}

int ResetSaves(PrefStore& store, std::ostream& out) {
    std::vector<std::string> keys = store.Keys();
    out << "Deleting " << keys.size() << (keys.size() == 1 ? " saved entry" : " saved entries")
        << '\n';
    for (const std::string& key : keys) store.DeleteKey(key);
    return 0;
}

}  // namespace quorvel
