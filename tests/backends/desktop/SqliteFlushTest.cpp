// A save made from the frame never waits for the disk to flush: every flush of the journal and
// the database happens on the store's own thread. Watched through a file layer put between
// SQLite and the disk that notes which thread asks for each flush.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "StoreWatch.h"
#include "TestSupport.h"
#include "backends/desktop/SqlitePrefStore.h"

namespace quorvel {
namespace {

class FlushWatch {
public:
    FlushWatch() {
        real = sqlite3_vfs_find(nullptr);
        watch = *real;
        watch.zName = "flush-watch";
        watch.szOsFile = static_cast<int>(sizeof(WatchedFile)) + real->szOsFile;
        watch.xOpen = &Open;
        methods = {};
        methods.iVersion = 3;
        methods.xClose = [](sqlite3_file* f) {
            int rc = Real(f)->pMethods->xClose(Real(f));
            f->pMethods = nullptr;
            return rc;
        };
        methods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
            return Real(f)->pMethods->xRead(Real(f), b, n, o);
        };
        methods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            return Real(f)->pMethods->xWrite(Real(f), b, n, o);
        };
        methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return Real(f)->pMethods->xTruncate(Real(f), size);
        };
        methods.xSync = [](sqlite3_file* f, int flags) {
            {
                std::lock_guard lock(instance->mutex);
                instance->flushers.push_back(std::this_thread::get_id());
            }
            return Real(f)->pMethods->xSync(Real(f), flags);
        };
        methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return Real(f)->pMethods->xFileSize(Real(f), size);
        };
        methods.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
        methods.xUnlock = [](sqlite3_file* f, int l) {
            return Real(f)->pMethods->xUnlock(Real(f), l);
        };
        methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
        };
        methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return Real(f)->pMethods->xFileControl(Real(f), op, arg);
        };
        methods.xSectorSize = [](sqlite3_file* f) {
            return Real(f)->pMethods->xSectorSize(Real(f));
        };
        methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
        };
        methods.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** p) {
            return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, p);
        };
        methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
        };
        methods.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
        methods.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
            return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
        };
        methods.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
            return Real(f)->pMethods->xFetch(Real(f), o, n, p);
        };
        methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
            return Real(f)->pMethods->xUnfetch(Real(f), o, p);
        };
        instance = this;
        sqlite3_vfs_register(&watch, 1);
    }

    ~FlushWatch() {
        sqlite3_vfs_unregister(&watch);
        sqlite3_vfs_register(real, 1);
        instance = nullptr;
    }

    std::vector<std::thread::id> TakeFlushers() {
        std::lock_guard lock(mutex);
        return std::exchange(flushers, {});
    }

private:
    struct WatchedFile {
        sqlite3_file base;
    };

    static sqlite3_file* Real(sqlite3_file* f) {
        return reinterpret_cast<sqlite3_file*>(reinterpret_cast<WatchedFile*>(f) + 1);
    }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
        int rc = instance->real->xOpen(instance->real, name, Real(f), flags, out);
        f->pMethods = Real(f)->pMethods ? &instance->methods : nullptr;
        return rc;
    }

    static inline FlushWatch* instance = nullptr;
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs watch{};
    sqlite3_io_methods methods{};
    std::mutex mutex;
    std::vector<std::thread::id> flushers;
};

TEST(SqliteFlushTest, SavesFromTheFrameNeverFlushTheDisk) {
    testing::TempFolder folder;
    FlushWatch watch;
    SqlitePrefStore store(folder.Path());
    ASSERT_TRUE(store.IsPersistent());
    watch.TakeFlushers();  // opening may flush: that is start-up, not a frame

    // Bursts of saves with pauses between them, as a player makes them: the store's thread
    // copies the journal in during each pause and starts it over, and the pause lasts until it
    // has.
    const std::filesystem::path journal =
        folder.Path() / (std::string(SqlitePrefStore::FileName) + "-wal");
    for (int pause = 0; pause < 5; ++pause) {
        SCOPED_TRACE("pause " + std::to_string(pause));
        for (int i = 0; i < 20; ++i) {
            store.SetString("state", std::string(2000, 'a' + static_cast<char>(i)));
            store.SetInt("coins", pause * 100 + i);
        }
        // Taken before the last save: a restart seen after it began after that save.
        const std::string before = testing::JournalHeader(journal);
        store.SetInt("coins", pause * 100 + 99);
        ASSERT_TRUE(testing::AwaitJournalRestart(journal, before))
            << "the journal was never copied in";
    }
    std::vector<std::thread::id> flushers = watch.TakeFlushers();
    EXPECT_GE(flushers.size(), 5u) << "five rounds, and the watch saw fewer flushes";
    for (std::thread::id flusher : flushers) EXPECT_NE(flusher, std::this_thread::get_id());
}

// Opening makes the database on a first run and starts its journal afresh on every run; both
// flush, and both are the store's thread's work, as is the first save's wait for them.
TEST(SqliteFlushTest, OpeningAndTheFirstSaveNeverFlushTheDisk) {
    testing::TempFolder folder;
    FlushWatch watch;
    for (const char* run : {"first run", "later run"}) {
        SCOPED_TRACE(run);
        {
            SqlitePrefStore store(folder.Path());
            ASSERT_TRUE(store.IsPersistent());
            store.SetString("UserProgress", run);
            std::vector<std::thread::id> flushers = watch.TakeFlushers();
            EXPECT_FALSE(flushers.empty()) << "the database was never set up";
            for (std::thread::id flusher : flushers) EXPECT_NE(flusher, std::this_thread::get_id());
        }
        watch.TakeFlushers();  // closing at the end of the run flushes where it is asked to
    }
    EXPECT_EQ(SqlitePrefStore(folder.Path()).GetString("UserProgress"), "later run");
}

// The store's thread lets go of its hold on the journal just before it starts the journal over.
// A save from the frame that lands in that moment must still only append: here it is made to
// land there every time.
TEST(SqliteFlushTest, ASaveJustAsTheJournalStartsOverDoesNotFlush) {
    std::mutex mutex;
    std::condition_variable changed;
    bool armed = false;
    bool inGap = false;
    bool saved = false;
    SqlitePrefStore::SetThreadPause([&](SqlitePrefStore::ThreadMoment moment) {
        if (moment != SqlitePrefStore::ThreadMoment::JournalRestart) return;
        std::unique_lock lock(mutex);
        if (!armed) return;
        armed = false;
        inGap = true;
        changed.notify_all();
        // Held until the frame's save has returned, or for a while if the save waits for this
        // thread, as it must.
        changed.wait_for(lock, std::chrono::milliseconds(300), [&] { return saved; });
    });
    {
        testing::TempFolder folder;
        FlushWatch watch;
        SqlitePrefStore store(folder.Path());
        ASSERT_TRUE(store.IsPersistent());
        // Once a save has returned, the store's thread has set the database up; every restart
        // after this one follows a pause in the saves.
        store.SetString("state", "first");
        {
            std::lock_guard lock(mutex);
            armed = true;
        }
        store.SetString("state", "before the pause");
        watch.TakeFlushers();
        {
            std::unique_lock lock(mutex);
            ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(20), [&] { return inGap; }))
                << "the journal was never started over";
        }
        store.SetString("state", "in the gap");
        {
            std::lock_guard lock(mutex);
            saved = true;
        }
        changed.notify_all();
        std::vector<std::thread::id> flushers = watch.TakeFlushers();
        for (std::thread::id flusher : flushers) EXPECT_NE(flusher, std::this_thread::get_id());
        EXPECT_EQ(store.GetString("state"), "in the gap");
    }
    SqlitePrefStore::SetThreadPause({});
}

}  // namespace
}  // namespace quorvel
