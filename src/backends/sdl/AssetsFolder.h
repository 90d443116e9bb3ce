#pragma once
// Where the game's data lives: the folder given on the command line, else QUORVEL_ASSETS, else
// the data installed with the game (found from the executable's folder, so an installed tree
// works wherever it was unpacked), else an `assets` folder beside the executable or in one of
// its parent folders (so a build under build/release/ finds the source tree's).

#include <filesystem>
#include <string>

namespace quorvel {

struct AssetsFolderResult {
    std::filesystem::path folder;
    std::string error;  // empty when found
};

// `requested` is the command line's folder, or "" when none was given. The executable's folder
// is asked of SDL.
AssetsFolderResult FindAssetsFolder(const std::string& requested);
AssetsFolderResult FindAssetsFolder(const std::string& requested,
                                    const std::filesystem::path& executableFolder);

// Where an installed game's data is, for an executable in `executableFolder`.
std::filesystem::path InstalledAssetsFolder(const std::filesystem::path& executableFolder);

}  // namespace quorvel
