#include "backends/desktop/FontLocator.h"

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace quorvel {

namespace {

std::string AskFontconfig() {
    std::string path;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return path;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:bold"));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* file = nullptr;
        int weight = 0;
        // fontconfig always offers something; a face lighter than bold would read as the
        // wrong font, so it counts as none.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch &&
            weight >= FC_WEIGHT_DEMIBOLD) {
            path = reinterpret_cast<const char*>(file);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return path;
}

// The kept path, or "" when there is none or its font is gone.
std::string Kept(const std::filesystem::path& cacheFile) {
    std::ifstream file(cacheFile);
    std::string path;
    if (!std::getline(file, path) || path.empty()) return "";
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) ? path : "";
}

// Keeps the path for the next start; a cache that cannot be written only costs that start
// the lookup again.
void Keep(const std::filesystem::path& cacheFile, const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(cacheFile.parent_path(), ec);
    // Written aside and renamed over, so that a second copy starting meanwhile reads either
    // the old answer or the new one, never half of one.
    std::filesystem::path written = cacheFile;
    written += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream file(written, std::ios::trunc);
        file << path << '\n';
        if (!file.flush()) {
            std::filesystem::remove(written, ec);
            return;
        }
    }
    std::filesystem::rename(written, cacheFile, ec);
    if (ec) std::filesystem::remove(written, ec);
}

}  // namespace

std::string FindBoldSansFont(const std::filesystem::path& cacheFile) {
    if (!cacheFile.empty()) {
        if (std::string kept = Kept(cacheFile); !kept.empty()) return kept;
    }
    std::string path = AskFontconfig();
    if (!cacheFile.empty() && !path.empty()) Keep(cacheFile, path);
    return path;
}

std::filesystem::path FontCacheFile() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    std::filesystem::path folder;
    // XDG counts only absolute paths as a cache home.
    if (cache && cache[0] == '/') {
        folder = cache;
    } else if (home && *home) {
        folder = std::filesystem::path(home) / ".cache";
    } else {
        return {};
    }
    return folder / "quorvel" / "font-path";
}

}  // namespace quorvel
