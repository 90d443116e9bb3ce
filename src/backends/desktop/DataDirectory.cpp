/*
 * Picks the saves folder from the option and the environment, and makes it when asked.
 * PrepareDataDirectory builds on LocateDataDirectory, and in both an empty path means there is no
 * folder to use.
 */
#include "backends/desktop/DataDirectory.h"

#include <cstdlib>
#include <system_error>

#include "engine/Log.h"

namespace quorvel {

namespace {

// A variable set to an empty string counts as unset, so the search goes on to the next rule.
std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

}  // namespace

std::filesystem::path LocateDataDirectory(const std::optional<std::string>& dataDirOption) {
    if (dataDirOption && !dataDirOption->empty()) return *dataDirOption;
    if (auto dir = Environment("QUORVEL_DATA_DIR")) return *dir;
    // A relative XDG_DATA_HOME is invalid by the base-directory rules and is ignored.
    if (auto xdg = Environment("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute()) {
        return std::filesystem::path(*xdg) / "quorvel";
    }
    // With XDG_DATA_HOME=data and HOME=/home/p, the relative path is passed over and the result is
    // /home/p/.local/share/quorvel.
    if (auto home = Environment("HOME")) {
        return std::filesystem::path(*home) / ".local" / "share" / "quorvel";
    }
    return {};
}

std::filesystem::path PrepareDataDirectory(const std::optional<std::string>& dataDirOption) {
    std::filesystem::path dir = LocateDataDirectory(dataDirOption);
    if (dir.empty()) {
        Log::Error(
            "No data folder: set HOME, XDG_DATA_HOME or QUORVEL_DATA_DIR, or pass --data-dir");
        return {};
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // is_directory writes to the same ec, but runs only when creation reported no error, so the
    // message below keeps the first cause.
    if (ec || !std::filesystem::is_directory(dir, ec)) {
        Log::Error("Cannot make the data folder " + dir.string() + " (" +
                   (ec ? ec.message() : "not a folder") + ")");
        return {};
    }
    return dir;
}

}  // namespace quorvel
