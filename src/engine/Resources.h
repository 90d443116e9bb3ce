#pragma once
// The app's resources: JSON records by path under the assets folder ("Themes/ThemesCollection
// Merged" is assets/Themes/ThemesCollectionMerged.json) and view templates registered by name.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/ViewTemplate.h"

namespace quorvel {

class Resources {
public:
    // --assets, else QUORVEL_ASSETS, else the installed data, else "assets" beside the executable
    // or above it.
    static void SetAssetsDirectory(std::string directory);
    static const std::string& AssetsDirectory();

    // The parsed record, cached; nullptr (and one error logged) when missing or not valid JSON.
    static const nlohmann::ordered_json* LoadJson(const std::string& path);
    static void ClearCache();

    // Throws std::logic_error when a template of that name is registered already.
    static void RegisterTemplate(ViewTemplate viewTemplate);
    // Forgets every template (a test that registers its own starts from none).
    static void ClearTemplates();
    // nullptr when no template has that name.
    static const ViewTemplate* LoadTemplate(const std::string& name);
};

}  // namespace quorvel
