#pragma once
// Text built from parts and cut into lines and words, without a stream: numbers as a reader
// writes them (45, not 45.000000; six significant digits, as a stream prints them).

#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace quorvel {

inline std::string NumberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

template <typename Part>
std::string TextOf(const Part& part) {
    if constexpr (std::is_floating_point_v<Part>)
        return NumberText(part);
    else if constexpr (std::is_integral_v<Part>)
        return std::to_string(part);
    else
        return std::string(part);
}

// The parts written one after another.
template <typename... Parts>
std::string Say(const Parts&... parts) {
    return (std::string() + ... + TextOf(parts));
}

// The lines of `text` between line ends; a last line end starts no empty line.
inline std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

// The runs of `text` between spaces, tabs and line ends.
inline std::vector<std::string> Words(std::string_view text) {
    constexpr std::string_view Blanks = " \t\n\v\f\r";
    std::vector<std::string> words;
    for (size_t start = text.find_first_not_of(Blanks); start != std::string_view::npos;) {
        const size_t end = text.find_first_of(Blanks, start);
        words.emplace_back(text.substr(start, end - start));
        start = text.find_first_not_of(Blanks, end == std::string_view::npos ? text.size() : end);
    }
    return words;
}

}  // namespace quorvel
