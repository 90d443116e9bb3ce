#pragma once
// Whole-file reading and writing and folder listing through the C library: the browser build
// carries no stream or filesystem library, and the desktop shares these for its own files.

#include <optional>
#include <string>
#include <vector>

namespace quorvel::files {

// The file's bytes, or nothing when it cannot be opened or read.
std::optional<std::string> Read(const std::string& path);

// Writes `text` over the file; false when it could not be written completely.
bool Write(const std::string& path, const std::string& text);

bool Exists(const std::string& path);

// The names of the entries of `folder` that end in `suffix`, sorted, with the suffix removed;
// nothing when the folder cannot be read.
std::optional<std::vector<std::string>> List(const std::string& folder, const std::string& suffix);

// `folder` and `name` joined by one slash.
std::string Join(const std::string& folder, const std::string& name);

}  // namespace quorvel::files
