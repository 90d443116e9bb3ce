#pragma once
// The themes of one mode in display order, read from the resource
// "Themes/ThemesCollection" + mode id. The first theme is free: it is the one a new mode starts
// in and the fallback for a stored name that no longer exists.

#include <memory>
#include <string>
#include <vector>

#include "themes/ThemePreset.h"

namespace quorvel {

struct ThemesCollection {
    // The theme panel has room for this many.
    static constexpr size_t MaxThemes = 8;

    std::vector<std::shared_ptr<const ThemePreset>> themes;
    // Set when the record holds more than MaxThemes themes: they are refused, and only the
    // first MaxThemes are read, so the mode still has the themes the panel can show. Names
    // the file, for the error log.
    std::string refused;

    // Throws std::runtime_error naming the resource, the theme and the field when the record
    // is missing or does not describe usable themes: that is a fault of the game's data.
    static ThemesCollection Load(const std::string& resourcePath);
};

}  // namespace quorvel
