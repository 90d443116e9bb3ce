/*
 * Holds the preferences in a map and mirrors each change to the browser's storage. A change goes
 * into the map first and is written second, because Write takes what to store from the map: a key
 * that is present is stored, one that is absent is removed. Refused keys wait in `unsaved` until a
 * later write succeeds. ReplaceAll works outside that queue and puts the old map back when a write
 * is refused.
 */
#include "backends/web/WebPrefStore.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <memory>

#include "backends/web/BrowserCalls.h"
#include "engine/JsonFields.h"
#include "engine/Log.h"

namespace quorvel {

namespace {

// All of the page's entries come as one object; the browser keeps a few megabytes for a page.
constexpr size_t StoredBytes = 16 << 20;

// Results of a storage call. ProblemOf takes any code other than Full to mean that storage is not
// allowed, which is how the constructor's 2 is read.
constexpr int Written = 0;
constexpr int Full = 1;

std::string ProblemOf(int code) {
    return code == Full ? "the browser's storage for this page is full"
                        : "the browser does not let this page store data";
}

}  // namespace

std::string WebPrefStore::Encode(const Value& value) {
    if (const int* number = std::get_if<int>(&value)) return "i:" + std::to_string(*number);
    return "s:" + std::get<std::string>(value);
}

bool WebPrefStore::Decode(const std::string& text, Value& out) {
    if (text.starts_with("s:")) {
        out = text.substr(2);
        return true;
    }
    // A bare "i:" is refused here, as strtoll would read no digits, return 0 and leave `end` on
    // the terminator, just like a valid number.
    if (!text.starts_with("i:") || text.size() == 2) return false;
    const char* digits = text.c_str() + 2;
    char* end = nullptr;
    errno = 0;
    long long number = std::strtoll(digits, &end, 10);
    // Three refusals: errno for a number too big even for long long, `end` for trailing characters
    // as in "i:12x", and the limits for one such as "i:3000000000" that fits long long but not
    // int.
    if (errno != 0 || *end != '\0' || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(number);
    return true;
}

WebPrefStore::WebPrefStore() {
    // The returned buffer belongs to this side and is released with free on every path out. Null
    // means the storage cannot be used, which differs from a storage with no entries.
    std::unique_ptr<char, decltype(&std::free)> stored(qv_storage_read_all(KeyPrefix), &std::free);
    if (!stored) {
        Log::Error(
            "The browser does not let this page store data; progress lasts until the "
            "page is closed");
        ReportSaveProblem(ProblemOf(2));
        return;
    }
    OrderedJson entries = ParseJson(stored.get(), StoredBytes);
    if (!entries.is_object()) entries = OrderedJson::object();
    int unreadable = 0;
    for (const auto& [key, text] : entries.items()) {
        Value value;
        if (text.is_string() && Decode(text.get<std::string>(), value))
            values[key] = std::move(value);
        else
            ++unreadable;
    }
    if (unreadable > 0) {
        Log::Error("Ignored " + std::to_string(unreadable) +
                   " unreadable entries of the browser's storage");
    }
}

std::string WebPrefStore::GetString(const std::string& key, const std::string& defaultValue) {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    // A key that holds an int gives the default; values are not converted between the two types.
    // GetInt does the same for strings.
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return defaultValue;
}

int WebPrefStore::GetInt(const std::string& key, int defaultValue) {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return defaultValue;
}

void WebPrefStore::SetString(const std::string& key, const std::string& value) {
    values[key] = value;
    Persist(key);
}

void WebPrefStore::SetInt(const std::string& key, int value) {
    values[key] = value;
    Persist(key);
}

bool WebPrefStore::HasKey(const std::string& key) {
    return values.count(key) != 0;
}

void WebPrefStore::DeleteKey(const std::string& key) {
    values.erase(key);
    // The key is gone from the map by now, so Persist removes the stored entry.
    Persist(key);
}

std::vector<std::string> WebPrefStore::Keys() {
    std::vector<std::string> keys;
    for (const auto& [key, value] : values) keys.push_back(key);
    return keys;
}

bool WebPrefStore::ReplaceAll(const std::map<std::string, Value>& replacement) {
    const std::map<std::string, Value> before = values;
    // Both key sets are needed: replacing {a, b} by {b, c} has to remove a as well as write b and
    // c.
    std::set<std::string> keys;
    for (const auto& [key, value] : before) keys.insert(key);
    for (const auto& [key, value] : replacement) keys.insert(key);
    values = replacement;
    std::vector<std::string> written;
    for (const std::string& key : keys) {
        if (Write(key) == Written) {
            written.push_back(key);
            continue;
        }
        // The old map must be back before the loop, since Write reads from it. If c is refused in
        // the example above, a and b are written again with their old values.
        values = before;
        for (const std::string& done : written) Write(done);
        Log::Error("The browser's storage refused the imported saves; nothing was changed");
        return false;
    }
    unsaved.clear();
    ReportSaveProblem("");
    return true;
}

int WebPrefStore::Write(const std::string& key) {
    std::string stored = KeyPrefix + key;
    auto it = values.find(key);
    if (it == values.end()) return qv_storage_remove(stored.c_str());
    return qv_storage_write(stored.c_str(), Encode(it->second).c_str());
}

void WebPrefStore::Persist(const std::string& key) {
    int code = Write(key);
    if (code != Written) {
        unsaved.insert(key);
        ReportSaveProblem(ProblemOf(code));
        return;
    }
    // The storage has just taken a write, so the waiting keys are tried in order. The first
    // refusal ends the round and leaves that key and those after it waiting; the problem is
    // cleared only once none is left.
    unsaved.erase(key);
    for (auto it = unsaved.begin(); it != unsaved.end();) {
        code = Write(*it);
        if (code != Written) {
            ReportSaveProblem(ProblemOf(code));
            return;
        }
        it = unsaved.erase(it);
    }
    ReportSaveProblem("");
}

}  // namespace quorvel
