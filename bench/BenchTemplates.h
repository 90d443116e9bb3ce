#pragma once
// The game's data and templates for the benchmarks, which all run in one program. The data is
// found as the game finds it (QUORVEL_ASSETS, else "assets" beside the program or above it),
// so a benchmark runs from any folder and alone. The templates are registered by the first
// benchmark that needs them and kept for the others (a template registered twice is an error);
// a benchmark that clears and registers them itself leaves them registered too.

#include <filesystem>
#include <stdexcept>

#include "app/ModeTable.h"
#include "backends/sdl/AssetsFolder.h"
#include "engine/Resources.h"

namespace quorvel {

// The game's data folder, made the resources' folder; throws what the game would say when
// there is none.
inline std::filesystem::path UseGameAssets() {
    static const std::filesystem::path folder = [] {
        AssetsFolderResult found = FindAssetsFolder("");
        if (!found.error.empty()) throw std::runtime_error(found.error);
        return found.folder;
    }();
    if (Resources::AssetsDirectory() != folder) Resources::SetAssetsDirectory(folder);
    return folder;
}

inline void RegisterTemplatesOnce() {
    UseGameAssets();
    if (Resources::LoadTemplate(ModeTable().front().id)) return;
    RegisterGameTemplates();
}

}  // namespace quorvel
