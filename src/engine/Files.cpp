/*
 * Reads, writes and lists files through C stdio and dirent, holding each open handle in a
 * unique_ptr so that an early return still closes it. Failure comes back in the return value:
 * nullopt or false. An empty file or a folder without matches is a success and gives an empty
 * string or list.
 */
#include "engine/Files.h"

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace quorvel::files {

namespace {

using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

File Open(const std::string& path, const char* mode) {
    // When fopen fails the pointer is null, and unique_ptr runs no deleter on null, so callers
    // need only test the result.
    return File(std::fopen(path.c_str(), mode), &std::fclose);
}

struct CloseFolder {
    void operator()(DIR* dir) const { closedir(dir); }
};

}  // namespace

std::optional<std::string> Read(const std::string& path) {
    File file = Open(path, "rb");
    if (!file) return std::nullopt;
    std::string text;
    char buffer[16384];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) text.append(buffer, got);
    // fread returns 0 both at the end and on an error; without this check a partly read file would
    // pass for a whole one.
    if (std::ferror(file.get())) return std::nullopt;
    return text;
}

bool Write(const std::string& path, const std::string& text) {
    File file = Open(path, "wb");
    if (!file) return false;
    // A short count is only remembered here, so that the file is still closed below; release()
    // there keeps the deleter from closing it a second time.
    bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
    // A close can be where a full disk shows.
    return std::fclose(file.release()) == 0 && written;
}

bool Exists(const std::string& path) {
    return static_cast<bool>(Open(path, "rb"));
}

std::optional<std::vector<std::string>> List(const std::string& folder, const std::string& suffix) {
    std::unique_ptr<DIR, CloseFolder> dir(opendir(folder.c_str()));
    if (!dir) return std::nullopt;
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir.get())) {
        std::string name = entry->d_name;
        // The strict comparison drops an entry that is nothing but the suffix: with ".txt",
        // "a.txt" gives "a" and ".txt" is skipped.
        if (name.size() > suffix.size() && name.ends_with(suffix))
            names.push_back(name.substr(0, name.size() - suffix.size()));
    }
    // readdir promises no order, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + '/' + name;
}

}  // namespace quorvel::files
