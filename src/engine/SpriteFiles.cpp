/*
 * Lists the SVG files of a folder and passes the text of each to a callback, stopping at the first
 * problem.
 */
#include "engine/SpriteFiles.h"

#include <optional>
#include <vector>

#include "engine/Files.h"

namespace quorvel {

std::string ReadSpriteFiles(
    const std::string& folder,
    const std::function<void(const std::string& name, std::string svg)>& take) {
    const std::optional<std::vector<std::string>> names = files::List(folder, ".svg");
    if (!names) return "sprites folder not found: " + folder;
    for (const std::string& name : *names) {
        const std::string file = files::Join(folder, name + ".svg");
        // Also a folder or a dangling link named like a sprite.
        std::optional<std::string> svg = files::Read(file);
        // Sprites before this one have already been handed over, so a caller that gets an error
        // may hold part of the set.
        if (!svg) return "sprite cannot be read: " + file;
        take(name, std::move(*svg));
    }
    return "";
}

}  // namespace quorvel
