#include "app/SaveCommands.h"

#include <nlohmann/json.hpp>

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

int ResetSaves(PrefStore& store, std::ostream& out) {
    std::vector<std::string> keys = store.Keys();
    out << "Deleting " << keys.size() << (keys.size() == 1 ? " saved entry" : " saved entries")
        << '\n';
    for (const std::string& key : keys) store.DeleteKey(key);
    return 0;
}

}  // namespace quorvel
