#pragma once
// Keeps a second copy of the game off a data folder that a running copy uses: two copies would
// overwrite each other's saves. The lock is an advisory one on quorvel.lock in the folder, held
// while the object lives; the kernel drops it when the holder ends in any way, so a game that
// was killed never blocks the next start.

#include <filesystem>

namespace quorvel {

class DataFolderLock {
public:
    static constexpr const char* FileName = "quorvel.lock";

    // Takes the lock on `folder` without waiting. When the lock file cannot be made at all (a
    // folder that cannot be written), one error is logged and the game goes on unguarded: the
    // store will then report its own trouble.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Another process (or another lock object) holds the folder.
    bool HeldElsewhere() const { return heldElsewhere; }
    bool IsHeld() const { return fd >= 0; }

private:
    int fd = -1;
    bool heldElsewhere = false;
};

}  // namespace quorvel
