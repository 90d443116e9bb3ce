#pragma once
// The SVG sprites of assets/sprites/, read once at start (they are small) and rasterised at
// whatever pixel size they are drawn. A sprite that is missing or does not parse draws nothing
// and is reported once.

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "backends/sdl/SdlHandles.h"

namespace quorvel {

class SpriteLibrary {
public:
    // Reads every *.svg of the folder. Returns "" or the problem: a missing folder or a file
    // that cannot be read, named in the message.
    std::string Load(const std::filesystem::path& folder);
    // Adds or replaces one sprite's SVG text.
    void Add(const std::string& name, std::string svg) {
        files_[name] = std::move(svg);
        failed_.erase(name);
    }
    // An RGBA surface of exactly width × height pixels, or null (logged once per sprite).
    SurfacePtr Rasterize(const std::string& name, int width, int height);
    size_t Count() const { return files_.size(); }

private:
    std::map<std::string, std::string> files_;
    std::set<std::string> failed_;  // missing or broken, reported once
};

}  // namespace quorvel
