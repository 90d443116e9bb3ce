#pragma once
// Typed reading and writing of JSON members for saved records. Saved text comes from disk and
// may be anything, so every reader checks the type and range first and leaves the field alone
// when they do not fit: a record read from bad text keeps its defaults member by member.
// Include this from .cpp files only; it pulls in the whole JSON library.

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace quorvel {

using OrderedJson = nlohmann::ordered_json;

// Compact text; invalid UTF-8 in a string is replaced rather than thrown on.
inline std::string DumpJson(const OrderedJson& value) {
    return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

// Saved records are at most four levels deep and a few kilobytes long (a 32 x 32 rings board is
// about 20 KB). Text beyond these bounds is not a record of ours, and it is never parsed: the
// parser and the value it builds recurse once per level, so a deep enough text would overflow
// the stack.
constexpr int MaxSavedJsonDepth = 16;
constexpr size_t MaxSavedJsonBytes = 1 << 20;

// Whether `text` nests arrays and objects deeper than `limit`, by one pass over it that skips
// strings (where brackets are only characters).
inline bool NestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// Parses text without throwing; a discarded value when the text is not JSON or is longer than
// `maxBytes` or deeper than a saved record can be. Every JSON text of the game is read here, so
// the program holds one copy of the parser.
inline OrderedJson ParseJson(std::string_view text, size_t maxBytes = MaxSavedJsonBytes) {
    if (text.size() > maxBytes || NestsDeeperThan(text, MaxSavedJsonDepth)) {
        return OrderedJson(OrderedJson::value_t::discarded);
    }
    return OrderedJson::parse(text.begin(), text.end(), nullptr, false);
}

// Each ReadJsonValue overwrites `out` and returns true only when `value` has the right type and
// fits; otherwise `out` is untouched.
inline bool ReadJsonValue(const OrderedJson& value, int& out) {
    if (value.is_number_unsigned()) {
        auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (value.is_number_integer()) {
        auto v = value.get<int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            return false;
        }
        out = static_cast<int>(v);
        return true;
    }
    return false;
}

inline bool ReadJsonValue(const OrderedJson& value, bool& out) {
    if (!value.is_boolean()) return false;
    out = value.get<bool>();
    return true;
}

inline bool ReadJsonValue(const OrderedJson& value, float& out) {
    if (!value.is_number()) return false;
    // Beyond this a double would round to an infinite float.
    constexpr double Limit = static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;
    double v = value.get<double>();
    if (!(std::fabs(v) < Limit)) return false;
    out = static_cast<float>(v);
    return true;
}

inline bool ReadJsonValue(const OrderedJson& value, std::string& out) {
    if (!value.is_string()) return false;
    out = value.get<std::string>();
    return true;
}

template <typename T>
void ReadJsonMember(const OrderedJson& object, const char* name, T& field);

// A cell coordinate is an object of "x" and "y"; a member that is missing keeps its value.
inline bool ReadJsonValue(const OrderedJson& value, GridCoord& out) {
    if (!value.is_object()) return false;
    ReadJsonMember(value, "x", out.x);
    ReadJsonMember(value, "y", out.y);
    return true;
}

// A list is read only when every entry has the right type: a list with a stray entry would
// shift a board laid out by index, which is worse than an empty one. Lists of independent
// entries use ReadJsonEntries instead.
template <typename T>
bool ReadJsonValue(const OrderedJson& value, std::vector<T>& out) {
    if (!value.is_array()) return false;
    std::vector<T> items;
    items.reserve(value.size());
    for (const OrderedJson& entry : value) {
        T item{};
        if (!ReadJsonValue(entry, item)) return false;
        items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
}

template <typename T>
void ReadJsonMember(const OrderedJson& object, const char* name, T& field) {
    auto it = object.find(name);
    if (it != object.end()) ReadJsonValue(*it, field);
}

// For a list whose entries each stand for themselves (bought items, not board cells): the
// entries of the right type are kept and the others dropped, so one bad entry does not cost the
// rest. Returns how many were dropped; a member that is missing or not a list is left alone.
template <typename T>
int ReadJsonEntries(const OrderedJson& object, const char* name, std::vector<T>& field) {
    auto it = object.find(name);
    if (it == object.end() || !it->is_array()) return 0;
    std::vector<T> items;
    int dropped = 0;
    for (const OrderedJson& entry : *it) {
        T item{};
        if (ReadJsonValue(entry, item)) {
            items.push_back(std::move(item));
        } else {
            ++dropped;
        }
    }
    field = std::move(items);
    return dropped;
}

inline OrderedJson GridCoordToJson(GridCoord cell) {
    OrderedJson object = OrderedJson::object();
    object["x"] = cell.x;
    object["y"] = cell.y;
    return object;
}

// The shortest decimal that reads back as the same float, so 0.1f is saved as 0.1 and not as the
// double nearest to it (0.10000000149011612).
// Found one digit count at a time: the browser build's C++ library has no to_chars for floats.
inline double FloatForJson(float value) {
    if (!std::isfinite(value)) return value;
    char text[32];
    for (int digits = 1; digits < 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) return std::strtod(text, nullptr);
    }
    // Nine significant digits always read back as the same float.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return std::strtod(text, nullptr);
}

inline OrderedJson FloatsToJson(const std::vector<float>& values) {
    OrderedJson array = OrderedJson::array();
    for (float v : values) array.push_back(FloatForJson(v));
    return array;
}

}  // namespace quorvel
