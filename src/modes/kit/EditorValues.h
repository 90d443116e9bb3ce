#pragma once
// Typed reading of a template's editor values (assets/templates/<Name>.json). These are data
// the program ships, so a missing or mistyped value is a content error: it throws, naming the
// record and the field ("templates/Merged: field 'tray.scale' ...").
// Include from .cpp files only; it pulls in the whole JSON library.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/Math.h"

namespace quorvel {

// The largest board side any mode accepts from its template.
inline constexpr int MaxBoardSide = 32;

class EditorValues {
public:
    // Loads the record at this resource path ("templates/Merged"); throws when it is missing.
    static EditorValues Load(const std::string& path);

    EditorValues(std::string record, std::string prefix, const nlohmann::ordered_json& json);

    EditorValues Child(const std::string& key) const;
    bool Has(const std::string& key) const;
    float Float(const std::string& key) const;
    int Int(const std::string& key) const;
    bool Bool(const std::string& key) const;
    std::string String(const std::string& key) const;
    Point2 Vector(const std::string& key) const;
    // A list of pairs of numbers ([[x, y], ...]).
    std::vector<Point2> Vectors(const std::string& key) const;
    GridCoord Cell(const std::string& key) const;
    // "#RRGGBB" or "#RRGGBBAA".
    ColorRgba Color(const std::string& key) const;
    // The same, within bounds (both included): a board of 0 or of 5000 cells a side is a
    // content error too, caught at load rather than by a hang or an exhausted memory later.
    int IntIn(const std::string& key, int lo, int hi) const;
    float FloatIn(const std::string& key, float lo, float hi) const;
    // Both coordinates within the bounds.
    GridCoord CellIn(const std::string& key, int lo, int hi) const;
    // Lists of numbers (weights, thresholds); an empty list is allowed.
    std::vector<float> Floats(const std::string& key) const;
    std::vector<int> Ints(const std::string& key) const;
    // The raw value, for readers of their own (animator clips).
    const nlohmann::ordered_json& Json(const std::string& key) const;
    // Throws for a value a reader finds unusable, naming the record and the field.
    [[noreturn]] void Fail(const std::string& key, const std::string& problem) const;

private:
    const nlohmann::ordered_json& At(const std::string& key) const;

    std::string record_;
    std::string prefix_;
    const nlohmann::ordered_json* json_;
};

}  // namespace quorvel
