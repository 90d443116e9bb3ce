#pragma once
// The game's sprites are the SVG files of one folder, each named by its file's name. Both back
// ends read them so at start and rasterise them in their own way.

#include <functional>
#include <string>

namespace quorvel {

// Hands every *.svg of `folder` to `take`, by name, in name order. Returns "" or the problem: a
// missing folder or a file that cannot be read, named in the message.
std::string ReadSpriteFiles(
    const std::string& folder,
    const std::function<void(const std::string& name, std::string svg)>& take);

}  // namespace quorvel
