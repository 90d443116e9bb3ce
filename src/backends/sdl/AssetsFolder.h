#pragma once
// Where the game's data lives: the folder given on the command line, else QUORVEL_ASSETS,
// else an `assets` folder beside the executable or in one of its parent folders (so a build
// under build/release/ finds the source tree's).

#include <filesystem>
#include <string>

namespace quorvel {

struct AssetsFolderResult {
    std::filesystem::path folder;
    std::string error;  // empty when found
};

// `requested` is the command line's folder, or "" when none was given.
AssetsFolderResult FindAssetsFolder(const std::string& requested);

}  // namespace quorvel
