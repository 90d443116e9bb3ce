/*
 * Turns a JSON record into typed values, checking each value's type before converting it, so that
 * bad content ends in an exception naming the record and the field. Load makes the reader of a
 * whole record, and Child makes readers of the objects nested in it. The getters find their key
 * through one lookup, which fails when the key is absent. A reader keeps a pointer into the parsed
 * JSON rather than a copy, so that JSON must outlive the reader and its children.
 */
#include "modes/kit/EditorValues.h"

#include <stdexcept>

#include "engine/Resources.h"
#include "engine/Words.h"

namespace quorvel {

EditorValues EditorValues::Load(const std::string& path) {
    const nlohmann::ordered_json* json = Resources::LoadJson(path);
    if (!json || !json->is_object())
        throw std::runtime_error(path + ": missing or not a JSON object");
    return EditorValues(path, "", *json);
}

// Keeps the address of `json`; passing a temporary would leave the reader pointing at a destroyed
// value.
EditorValues::EditorValues(std::string record, std::string prefix,
                           const nlohmann::ordered_json& json)
    : record_(std::move(record)), prefix_(std::move(prefix)), json_(&json) {}

// The prefix carries the path down from the record: a reader made by Child("field") reports a bad
// "size" as 'field.size'. At the top level the prefix adds nothing.
void EditorValues::Fail(const std::string& key, const std::string& problem) const {
    throw std::runtime_error(record_ + ": field '" + prefix_ + key + "' " + problem);
}

const nlohmann::ordered_json& EditorValues::At(const std::string& key) const {
    auto it = json_->find(key);
    if (it == json_->end()) Fail(key, "is missing");
    return *it;
}

// Looks only for the key, so a value of the wrong type, or a null, counts as present too.
bool EditorValues::Has(const std::string& key) const {
    return json_->contains(key);
}

EditorValues EditorValues::Child(const std::string& key) const {
    const auto& value = At(key);
    if (!value.is_object()) Fail(key, "is not an object");
    return EditorValues(record_, prefix_ + key + ".", value);
}

float EditorValues::Float(const std::string& key) const {
    const auto& value = At(key);
    if (!value.is_number()) Fail(key, "is not a number");
    return value.get<float>();
}

// A whole number written as 3.0 is refused: the library stores it as floating point.
int EditorValues::Int(const std::string& key) const {
    const auto& value = At(key);
    if (!value.is_number_integer()) Fail(key, "is not an integer");
    return value.get<int>();
}

namespace {
// Takes doubles so that int and float bounds share one wording.
std::string Bounds(double lo, double hi) {
    return Say("outside ", lo, " ... ", hi);
}
}  // namespace

int EditorValues::IntIn(const std::string& key, int lo, int hi) const {
    const auto& value = At(key);
    if (!value.is_number_integer()) Fail(key, "is not an integer");
    // Compared as long long before narrowing, so 3000000000 is refused as out of bounds instead of
    // being squeezed into an int first.
    const auto number = value.get<long long>();
    if (number < lo || number > hi) Fail(key, "is " + value.dump() + ", " + Bounds(lo, hi));
    return static_cast<int>(number);
}

float EditorValues::FloatIn(const std::string& key, float lo, float hi) const {
    const float number = Float(key);
    // The test is negated so that a NaN, for which both comparisons are false, fails as well. The
    // bounds apply after rounding to float: 1.00000001 becomes 1.0 and passes an upper bound of 1.
    // The message dumps the JSON value, not the rounded one.
    if (!(number >= lo && number <= hi)) Fail(key, "is " + At(key).dump() + ", " + Bounds(lo, hi));
    return number;
}

GridCoord EditorValues::CellIn(const std::string& key, int lo, int hi) const {
    const auto& value = At(key);
    // The order matters: the value must be known to be an array of two before it is indexed, as
    // indexing another type throws the library's own error, without the record and field.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
        !value[1].is_number_integer())
        Fail(key, "is not a pair of integers");
    for (const auto& part : value) {
        const auto number = part.get<long long>();
        // One part out of bounds fails the pair, and the message shows both: with bounds 1 and 32,
        // [8, 40] fails at the 40.
        if (number < lo || number > hi) Fail(key, "is " + value.dump() + ", " + Bounds(lo, hi));
    }
    return {value[0].get<int>(), value[1].get<int>()};
}

bool EditorValues::Bool(const std::string& key) const {
    const auto& value = At(key);
    if (!value.is_boolean()) Fail(key, "is not true or false");
    return value.get<bool>();
}

std::string EditorValues::String(const std::string& key) const {
    const auto& value = At(key);
    if (!value.is_string()) Fail(key, "is not a text");
    return value.get<std::string>();
}

Point2 EditorValues::Vector(const std::string& key) const {
    const auto& value = At(key);
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        Fail(key, "is not a pair of numbers");
    return {value[0].get<float>(), value[1].get<float>()};
}

// An empty list gives an empty result. One bad entry fails the whole list, and the message names
// the list, not the entry's position.
std::vector<Point2> EditorValues::Vectors(const std::string& key) const {
    const auto& value = At(key);
    if (!value.is_array()) Fail(key, "is not a list of pairs of numbers");
    std::vector<Point2> result;
    for (const auto& entry : value) {
        if (!entry.is_array() || entry.size() != 2 || !entry[0].is_number() ||
            !entry[1].is_number())
            Fail(key, "is not a list of pairs of numbers");
        result.push_back({entry[0].get<float>(), entry[1].get<float>()});
    }
    return result;
}

// Unlike CellIn it sets no bounds, so negative coordinates pass.
GridCoord EditorValues::Cell(const std::string& key) const {
    const auto& value = At(key);
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
        !value[1].is_number_integer())
        Fail(key, "is not a pair of integers");
    return {value[0].get<int>(), value[1].get<int>()};
}

ColorRgba EditorValues::Color(const std::string& key) const {
    ColorRgba color;
    // A missing or non-text value already fails in String, with its own message; only a text that
    // does not parse gets this one.
    if (!ColorRgba::Parse(String(key).c_str(), color)) Fail(key, "is not a colour");
    return color;
}

// Whole numbers are accepted among the fractions, whereas Ints refuses an entry such as 2.5.
std::vector<float> EditorValues::Floats(const std::string& key) const {
    const auto& value = At(key);
    if (!value.is_array()) Fail(key, "is not a list of numbers");
    std::vector<float> result;
    for (const auto& entry : value) {
        if (!entry.is_number()) Fail(key, "is not a list of numbers");
        result.push_back(entry.get<float>());
    }
    return result;
}

std::vector<int> EditorValues::Ints(const std::string& key) const {
    const auto& value = At(key);
    if (!value.is_array()) Fail(key, "is not a list of integers");
    std::vector<int> result;
    for (const auto& entry : value) {
        if (!entry.is_number_integer()) Fail(key, "is not a list of integers");
        result.push_back(entry.get<int>());
    }
    return result;
}

// Checks only that the key is present; the reference points into the loaded JSON, so the caller
// checks the type.
const nlohmann::ordered_json& EditorValues::Json(const std::string& key) const {
    return At(key);
}

}  // namespace quorvel
