/*
 * Serves parsed JSON records and view templates from one static store that is built at its first
 * use. A record is read and parsed at the first request for its path, and later requests get the
 * same pointer. Templates come from registration, not from disk, and have a lifetime of their own:
 * changing the assets folder drops the records but keeps the templates.
 */
#include "engine/Resources.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>

#include "engine/Files.h"
#include "engine/JsonFields.h"
#include "engine/Log.h"

namespace quorvel {

namespace {
struct Store {
    std::string assets;
    std::map<std::string, std::unique_ptr<nlohmann::ordered_json>> json;
    std::map<std::string, ViewTemplate> templates;
};

Store& Get() {
    static Store store = [] {
        Store s;
        if (const char* env = std::getenv("QUORVEL_ASSETS"); env && *env)
            s.assets = env;
        else
            s.assets = "assets";
        return s;
    }();
    return store;
}
}  // namespace

void Resources::SetAssetsDirectory(std::string directory) {
    Get().assets = std::move(directory);
    // Records are keyed by path without the folder, so old ones would otherwise answer for the new
    // folder.
    ClearCache();
}

const std::string& Resources::AssetsDirectory() {
    return Get().assets;
}

const nlohmann::ordered_json* Resources::LoadJson(const std::string& path) {
    Store& store = Get();
    auto it = store.json.find(path);
    // A null entry is a hit too: a path that failed is neither read nor logged again until the
    // cache is cleared.
    if (it != store.json.end()) return it->second.get();
    std::unique_ptr<nlohmann::ordered_json> parsed;
    const std::string file = files::Join(store.assets, path + ".json");
    const std::optional<std::string> text = files::Read(file);
    if (!text) {
        Log::Error("Resources: missing " + file);
    } else {
        // The game's own records are far smaller than saved text may be.
        OrderedJson value = ParseJson(*text);
        if (value.is_discarded())
            Log::Error("Resources: not valid JSON: " + file);
        else
            parsed = std::make_unique<nlohmann::ordered_json>(std::move(value));
    }
    return store.json.emplace(path, std::move(parsed)).first->second.get();
}

void Resources::ClearCache() {
    // Frees the records, so pointers from LoadJson must not be used after this.
    Get().json.clear();
}

void Resources::RegisterTemplate(ViewTemplate viewTemplate) {
    std::string name = viewTemplate.name;
    // Two builders of one name would leave the scene with whichever ran last.
    if (!Get().templates.emplace(name, std::move(viewTemplate)).second)
        throw std::logic_error("view template \"" + name + "\" is registered twice");
}

void Resources::ClearTemplates() {
    Get().templates.clear();
}

// The pointer stays good while other templates are added, as map nodes do not move; ClearTemplates
// ends it.
const ViewTemplate* Resources::LoadTemplate(const std::string& name) {
    auto& templates = Get().templates;
    auto it = templates.find(name);
    return it == templates.end() ? nullptr : &it->second;
}

}  // namespace quorvel
