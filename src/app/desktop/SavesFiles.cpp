#include "app/desktop/SavesFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quorvel {

namespace {

namespace fs = std::filesystem;

// Closes the descriptor it holds when it goes.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

std::string SystemError() {
    return std::strerror(errno);
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string ReadSavesFile(const fs::path& path, std::string& text) {
    const std::string name = "saves file " + path.string();
    // Not blocking: opening a pipe nobody writes to would wait for a writer.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0) return "cannot read " + name + " (" + SystemError() + ")";
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return "cannot read " + name + " (" + SystemError() + ")";
    if (!S_ISREG(info.st_mode)) return name + " is not a regular file";
    const std::string tooLong =
        name + " is longer than saves can be (" + std::to_string(MaxSavesBytes) + " bytes)";
    if (static_cast<uintmax_t>(info.st_size) > MaxSavesBytes) return tooLong;
    // One byte more than the limit shows a file that grew while it was read.
    text.assign(MaxSavesBytes + 1, '\0');
    size_t got = 0;
    while (got < text.size()) {
        ssize_t n = ::read(file.fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return "cannot read " + name + " (" + SystemError() + ")";
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    if (got > MaxSavesBytes) return tooLong;
    text.resize(got);
    return "";
}

KeptCopy KeepSavesInFolder(const fs::path& folder, const std::string& saves) {
    const std::string base = SavesCopyStem();
    fs::path file = folder / (base + ".json");
    Descriptor out{-1};
    for (int n = 2;
         (out.fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644)) < 0 &&
         errno == EEXIST;
         ++n)
        file = folder / (base + "-" + std::to_string(n) + ".json");
    if (out.fd < 0)
        return {"", "cannot create a file in " + folder.string() + ": " + SystemError()};
    // The copy must outlast a crash right after the import: its bytes and its name reach the disk
    // before anything is replaced.
    if (!WriteAll(out.fd, saves) || ::fsync(out.fd) != 0) {
        const std::string error = "cannot write " + file.string() + ": " + SystemError();
        ::unlink(file.c_str());
        return {"", error};
    }
    Descriptor directory{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (directory.fd >= 0) ::fsync(directory.fd);
    return {file.string(), ""};
}

}  // namespace quorvel
