#include "backends/sdl/AssetsFolder.h"

#include <SDL.h>

#include <cstdlib>

namespace quorvel {

namespace {
bool IsFolder(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}
}  // namespace

AssetsFolderResult FindAssetsFolder(const std::string& requested) {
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
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path folder = base;
        SDL_free(base);
        for (;;) {
            if (IsFolder(folder / "assets")) {
                result.folder = folder / "assets";
                return result;
            }
            std::filesystem::path parent = folder.parent_path();
            if (parent == folder) break;
            folder = parent;
        }
    }
    result.error =
        "assets folder not found next to the executable or above it; give it with --assets DIR "
        "or QUORVEL_ASSETS";
    return result;
}

}  // namespace quorvel
