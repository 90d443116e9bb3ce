/*
 * Keeps the process-wide preference store, which starts as an in-memory one, along with the logic
 * shared by all stores: finding a value's type and announcing changes in the save problem. The
 * in-memory store is a sorted map of variants.
 */
#include "engine/PrefStore.h"

namespace quorvel {

namespace {
std::unique_ptr<PrefStore>& Slot() {
    static std::unique_ptr<PrefStore> store = std::make_unique<MemoryPrefStore>();
    return store;
}
}  // namespace

PrefStore& PrefStore::Current() {
    return *Slot();
}

std::unique_ptr<PrefStore> PrefStore::Install(std::unique_ptr<PrefStore> store) {
    // Moving out leaves the slot empty until the next line fills it; the caller then owns the old
    // store.
    std::unique_ptr<PrefStore> previous = std::move(Slot());
    Slot() = store ? std::move(store) : std::make_unique<MemoryPrefStore>();
    return previous;
}

std::optional<PrefStore::Value> PrefStore::Find(const std::string& key) {
    // A missing key would also return both defaults and pass for an int.
    if (!HasKey(key)) return std::nullopt;
    std::string text = GetString(key, "a");
    // A stored string "a" still returns "a" on the second call, while an int returns "b".
    if (text == "a" && GetString(key, "b") == "b") return GetInt(key);
    return text;
}

void PrefStore::ReportSaveProblem(const std::string& problem) {
    if (problem == saveProblem) return;
    // Stored before raising, so listeners that read SaveProblem() see the new text.
    saveProblem = problem;
    saveProblemChanged.Raise();
}

std::string MemoryPrefStore::GetString(const std::string& key, const std::string& defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // A stored int gives the default, which Find relies on.
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return defaultValue;
}

int MemoryPrefStore::GetInt(const std::string& key, int defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return defaultValue;
}

void MemoryPrefStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
}
void MemoryPrefStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
}
bool MemoryPrefStore::HasKey(const std::string& key) {
    return values_.count(key) != 0;
}
void MemoryPrefStore::DeleteKey(const std::string& key) {
    values_.erase(key);
}

bool MemoryPrefStore::ReplaceAll(const std::map<std::string, Value>& values) {
    values_ = values;
    return true;
}

std::vector<std::string> MemoryPrefStore::Keys() {
    std::vector<std::string> keys;
    for (auto& [k, v] : values_) keys.push_back(k);
    return keys;
}

}  // namespace quorvel
