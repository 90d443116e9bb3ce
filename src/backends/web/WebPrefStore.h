#pragma once
// The preference store of the browser build: the page's localStorage, one entry per key
// ("quorvel:" + key), its value marked as a whole number or a string ("i:42", "s:text").
// localStorage writes before the call returns, so every set is kept once it has returned, as
// far as the browser keeps anything. Every value is also held in memory: reads never touch the
// storage, and a write that the browser refuses (the storage is full, or the page may not use
// it) still holds for the run and is written with the first set that the browser takes again.

#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/PrefStore.h"

namespace quorvel {

class WebPrefStore : public PrefStore {
public:
    static constexpr const char* KeyPrefix = "quorvel:";

    // Reads every entry of the game from the page's storage. An entry that cannot be read is
    // left out with one error logged; a page that may not use the storage keeps values in
    // memory, and SaveProblem() says why.
    WebPrefStore();

    std::string GetString(const std::string& key, const std::string& defaultValue = "") override;
    int GetInt(const std::string& key, int defaultValue = 0) override;
    void SetString(const std::string& key, const std::string& value) override;
    void SetInt(const std::string& key, int value) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    std::vector<std::string> Keys() override;
    // The page's storage has no transactions: what was written is written back as it was when
    // a write is refused midway.
    bool ReplaceAll(const std::map<std::string, Value>& replacement) override;

    // The stored text of a value, and back; false for a text that is neither form.
    static std::string Encode(const Value& value);
    static bool Decode(const std::string& text, Value& out);

private:
    // Writes the key's value (or its absence), then whatever waited from earlier refusals.
    void Persist(const std::string& key);
    // 0 when the storage took the key's current value or absence.
    int Write(const std::string& key);

    std::map<std::string, Value> values;
    std::set<std::string> unsaved;  // keys whose latest change is in memory only
};

}  // namespace quorvel
