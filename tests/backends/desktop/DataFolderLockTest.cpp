// One copy of the game per data folder: a second one, in another process, is told the folder is
// in use; a holder that ends, however it ends, leaves the folder free.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "TestSupport.h"
#include "backends/desktop/DataFolderLock.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// What a second process finds when it tries the folder: 0 held elsewhere, 1 took it, 2 neither.
int TryInAnotherProcess(const fs::path& folder) {
    pid_t child = fork();
    if (child == 0) {
        DataFolderLock lock(folder);
        _exit(lock.HeldElsewhere() ? 0 : lock.IsHeld() ? 1 : 2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DataFolderLockTest, ASecondCopyFindsTheFolderInUseUntilTheFirstLetsGo) {
    testing::TempFolder folder;
    {
        DataFolderLock first(folder.Path());
        ASSERT_TRUE(first.IsHeld());
        EXPECT_FALSE(first.HeldElsewhere());
        EXPECT_TRUE(fs::exists(folder.Path() / DataFolderLock::FileName));
        EXPECT_EQ(TryInAnotherProcess(folder.Path()), 0);
        DataFolderLock again(folder.Path());  // a second open in the same process
        EXPECT_TRUE(again.HeldElsewhere());
        EXPECT_FALSE(again.IsHeld());
    }
    EXPECT_EQ(TryInAnotherProcess(folder.Path()), 1);
    DataFolderLock next(folder.Path());
    EXPECT_TRUE(next.IsHeld());
}

TEST(DataFolderLockTest, AKilledHolderNeverBlocksTheNextStart) {
    testing::TempFolder folder;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        close(ready[0]);
        DataFolderLock lock(folder.Path());
        char held = lock.IsHeld() ? 1 : 0;
        if (write(ready[1], &held, 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    close(ready[1]);
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    close(ready[0]);
    ASSERT_EQ(held, 1);
    {
        DataFolderLock blocked(folder.Path());
        EXPECT_TRUE(blocked.HeldElsewhere());
    }
    kill(holder, SIGKILL);
    int status = 0;
    waitpid(holder, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    DataFolderLock next(folder.Path());
    EXPECT_TRUE(next.IsHeld());
    EXPECT_FALSE(next.HeldElsewhere());
}

TEST(DataFolderLockTest, AFolderThatCannotHoldTheLockFileIsReportedOnce) {
    testing::TempFolder folder;
    fs::path notAFolder = folder.Path() / "file";
    std::ofstream(notAFolder) << "x";
    testing::LogRecorder log;
    DataFolderLock lock(notAFolder);
    EXPECT_FALSE(lock.IsHeld());
    EXPECT_FALSE(lock.HeldElsewhere());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(notAFolder.string()), std::string::npos) << log.Errors()[0];
}

}  // namespace
}  // namespace quorvel
