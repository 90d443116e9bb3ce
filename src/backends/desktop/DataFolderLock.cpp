/*
 * Tries once for an exclusive flock on the lock file and ends in one of three states: held, with
 * fd open until the destructor; held elsewhere; or neither, after a logged error.
 */
#include "backends/desktop/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/Log.h"

namespace quorvel {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    std::filesystem::path file = folder / FileName;
    // Close-on-exec: a program the game starts (the link opener) must not keep the lock alive.
    int opened = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (opened < 0) {
        Log::Error("Cannot lock the data folder " + folder.string() + " (" + std::strerror(errno) +
                   "); a second copy of the game there would not be noticed");
        return;
    }
    // LOCK_NB makes a taken lock fail at once with EWOULDBLOCK; a signal's EINTR says nothing
    // about the lock, so the call is repeated.
    int rc;
    do {
        rc = flock(opened, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        fd = opened;
        return;
    }
    // Saved first, because close may change errno.
    int problem = errno;
    close(opened);
    if (problem == EWOULDBLOCK) {
        heldElsewhere = true;
    } else {
        Log::Error("Cannot lock the data folder " + folder.string() + " (" +
                   std::strerror(problem) +
                   "); a second copy of the game there would not be noticed");
    }
}

DataFolderLock::~DataFolderLock() {
    // Closing the descriptor gives up the lock; the file itself stays in the folder.
    if (fd >= 0) close(fd);
}

}  // namespace quorvel
