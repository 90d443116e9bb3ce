/*
 * Resolves the game's data folder by trying candidates in order until one settles the search. The
 * one-argument overload obtains the executable's folder and passes it to the two-argument one,
 * which holds the whole search and so also works for a folder the caller names. A search that
 * finds nothing comes back as text in the result, with the folder left empty.
 */
#include "backends/sdl/AssetsFolder.h"

#include <SDL.h>

#include <cstdlib>

namespace quorvel {

namespace {
bool IsFolder(const std::filesystem::path& path) {
    // With an error code passed in, a missing path or a failed lookup gives false instead of
    // throwing.
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}
}  // namespace

AssetsFolderResult FindAssetsFolder(const std::string& requested) {
    std::filesystem::path executableFolder;
    // The string belongs to the caller and must be freed; on null the folder stays empty, which
    // skips the installed data and the climb.
    if (char* base = SDL_GetBasePath()) {
        executableFolder = base;
        SDL_free(base);
    }
    return FindAssetsFolder(requested, executableFolder);
}

AssetsFolderResult FindAssetsFolder(const std::string& requested,
                                    const std::filesystem::path& executableFolder) {
    AssetsFolderResult result;
    // An explicit choice is never second-guessed: a wrong one is an error, not a fallback.
    if (!requested.empty()) {
        if (IsFolder(requested)) {
            result.folder = requested;
        } else {
            result.error = "assets folder not found: " + requested + " (from --assets)";
        }
        return result;
    }
    // A variable set to nothing counts as unset.
    if (const char* fromEnvironment = std::getenv("QUORVEL_ASSETS");
        fromEnvironment && *fromEnvironment) {
        if (IsFolder(fromEnvironment)) {
            result.folder = fromEnvironment;
        } else {
            result.error = std::string("assets folder not found: ") + fromEnvironment +
                           " (from QUORVEL_ASSETS)";
        }
        return result;
    }
    std::string installed = "installed data";
    if (!executableFolder.empty()) {
        // The installed data comes first: a stray `assets` folder somewhere above /usr must
        // not take the place of the data the package brought.
        std::filesystem::path installedFolder = InstalledAssetsFolder(executableFolder);
        if (IsFolder(installedFolder)) {
            result.folder = installedFolder;
            return result;
        }
        installed = installedFolder.string();
        // Climbs from /a/b to /a to /, which is its own parent and so ends the loop.
        for (std::filesystem::path folder = executableFolder;;) {
            if (IsFolder(folder / "assets")) {
                result.folder = folder / "assets";
                return result;
            }
            std::filesystem::path parent = folder.parent_path();
            if (parent == folder) break;
            folder = parent;
        }
    }
    result.error = "assets folder not found: neither " + installed +
                   " nor an assets folder beside the executable or above it; give it with "
                   "--assets DIR or QUORVEL_ASSETS";
    return result;
}

std::filesystem::path InstalledAssetsFolder(const std::filesystem::path& executableFolder) {
    // Folds any `..` as text without consulting the disk: /q/bin joined with ../data would give
    // /q/data.
    return (executableFolder / QUORVEL_INSTALLED_ASSETS).lexically_normal();
}

}  // namespace quorvel
