#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <mutex>

#include "StoreWatch.h"
#include "TestSupport.h"
#include "backends/desktop/SqlitePrefStore.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using testing::LogRecorder;
using testing::TempFolder;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A second, independent connection: what another process would see on disk.
class RawDatabase {
public:
    explicit RawDatabase(const fs::path& file) { sqlite3_open(file.c_str(), &db); }
    ~RawDatabase() { sqlite3_close(db); }

    void Exec(const std::string& sql) {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error;
    }
    // The first column of the first row, or "<none>".
    std::string Query(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            return sqlite3_errmsg(db);
        }
        std::string result = "<none>";
        if (sqlite3_step(statement) == SQLITE_ROW) {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            result = text ? std::string(text, sqlite3_column_bytes(statement, 0)) : "NULL";
        }
        sqlite3_finalize(statement);
        return result;
    }

private:
    sqlite3* db = nullptr;
};

class SqlitePrefStoreTest : public ::testing::Test {
protected:
    fs::path File() const { return folder.Path() / SqlitePrefStore::FileName; }
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            if (entry.path().filename().string().find(".unreadable-") != std::string::npos) {
                found.push_back(entry.path());
            }
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    TempFolder folder;
};

TEST_F(SqlitePrefStoreTest, ValuesSurviveReopeningExactly) {
    const std::vector<std::string> awkward = {
        "",
        "plain",
        std::string("nul\0inside", 10),
        "quote ' and \"double\"",
        "'); DROP TABLE prefs; --",
        "\xC3\xA9t\xC3\xA9 \xF0\x9F\x8E\xB2",
        "\xff\xfe not utf-8",
        std::string(200000, 'x'),
    };
    {
        SqlitePrefStore store(folder.Path());
        ASSERT_TRUE(store.IsPersistent());
        for (size_t i = 0; i < awkward.size(); ++i) {
            store.SetString(std::to_string(i) + ":s", awkward[i]);
        }
        store.SetString(awkward[4], "key as text");
        store.SetInt("min", std::numeric_limits<int>::min());
        store.SetInt("max", std::numeric_limits<int>::max());
        store.SetInt("changes type", 3);
        store.SetString("changes type", "now text");
        store.SetString("deleted", "x");
        store.DeleteKey("deleted");
        store.DeleteKey("never there");
    }
    // Closing copies the journal in: the database file alone holds everything.
    EXPECT_FALSE(fs::exists(File().string() + "-wal"));
    SqlitePrefStore store(folder.Path());
    for (size_t i = 0; i < awkward.size(); ++i) {
        EXPECT_EQ(store.GetString(std::to_string(i) + ":s", "?"), awkward[i]) << i;
    }
    EXPECT_EQ(store.GetString(awkward[4]), "key as text");
    EXPECT_EQ(store.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store.GetString("changes type"), "now text");
    EXPECT_EQ(store.GetInt("changes type", -1), -1);  // not an int any more
    EXPECT_EQ(store.GetString("min", "default"), "default");
    EXPECT_FALSE(store.HasKey("deleted"));
    EXPECT_EQ(store.GetString("deleted", "gone"), "gone");
    EXPECT_TRUE(store.HasKey("min"));
    std::vector<std::string> keys = store.Keys();
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    EXPECT_EQ(keys.size(), awkward.size() + 4);
    EXPECT_EQ(RawDatabase(File()).Query("SELECT count(*) FROM sqlite_master"), "1");
}

TEST_F(SqlitePrefStoreTest, EverySetIsCommittedBeforeItReturns) {
    SqlitePrefStore store(folder.Path());
    RawDatabase other(File());
    store.SetString("UserProgress", "{\"coins\":1}");
    EXPECT_EQ(other.Query("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(other.Query("SELECT value FROM prefs WHERE key = 'UserProgress'"), "{\"coins\":1}");
    store.SetInt("Sfx", 0);
    EXPECT_EQ(other.Query("SELECT type || ':' || value FROM prefs WHERE key = 'Sfx'"), "int:0");
    store.DeleteKey("Sfx");
    EXPECT_EQ(other.Query("SELECT value FROM prefs WHERE key = 'Sfx'"), "<none>");
}

// Holds the store's thread where a round would copy the journal in, until released. It is
// made before a store and gone after it; a store must not be closed while its thread is held.
class CopyHold {
public:
    CopyHold() {
        SqlitePrefStore::SetThreadPause([this](SqlitePrefStore::ThreadMoment moment) {
            if (moment != SqlitePrefStore::ThreadMoment::Copy) return;
            std::unique_lock lock(mutex);
            reached = true;
            changed.notify_all();
            changed.wait(lock, [this] { return released; });
        });
    }
    ~CopyHold() { SqlitePrefStore::SetThreadPause({}); }
    CopyHold(const CopyHold&) = delete;
    CopyHold& operator=(const CopyHold&) = delete;

    // True once a round is due and held; false when none came in 20 s.
    bool AwaitRound() {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), [this] { return reached; });
    }
    void Release() {
        {
            std::lock_guard lock(mutex);
            released = true;
        }
        changed.notify_all();
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool reached = false;
    bool released = false;
};

TEST_F(SqlitePrefStoreTest, TheJournalIsCopiedInWhileWritesPause) {
    CopyHold hold;
    SqlitePrefStore store(folder.Path());
    for (int i = 0; i < 50; ++i) store.SetString("n", "marker-" + std::to_string(i) + "-end");
    // Once writes pause, a round is due; held there, the value is only in the journal: the
    // frame's own writes never copy it in.
    EXPECT_TRUE(hold.AwaitRound()) << "no round followed the writes";
    EXPECT_EQ(ReadFile(File()).find("marker-49-end"), std::string::npos);
    hold.Release();
    // Let go, the store's thread copies it into the database file.
    EXPECT_TRUE(testing::Eventually(
        [&] { return ReadFile(File()).find("marker-49-end") != std::string::npos; }));
}

TEST_F(SqlitePrefStoreTest, TheJournalStartsOverInEveryPause) {
    SqlitePrefStore store(folder.Path());
    fs::path journal = File().string() + "-wal";
    const std::string value(3000, 'v');
    uintmax_t largest = 0;
    for (int pause = 0; pause < 8; ++pause) {
        SCOPED_TRACE("pause " + std::to_string(pause));
        for (int i = 0; i < 99; ++i) store.SetString("state", value + std::to_string(i));
        // Taken before the last save: a restart seen after it began after that save.
        std::string before = testing::JournalHeader(journal);
        store.SetString("state", value + "last");
        largest = std::max(largest, fs::file_size(journal));
        // The pause lasts until the store's thread has started the journal over.
        ASSERT_TRUE(testing::AwaitJournalRestart(journal, before))
            << "the journal never started over";
    }
    // 800 saves of a page each would make a journal of over 3 MB without the restarts.
    EXPECT_LT(largest, 1000000u);
    EXPECT_GT(largest, 100u * 3000u);
}

// Every file and folder under `dir` with a digest of its bytes (0 for a folder).
std::map<std::string, size_t> FolderContents(const fs::path& dir) {
    std::map<std::string, size_t> contents;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        contents[fs::relative(entry.path(), dir).string()] =
            entry.is_directory() ? 0 : std::hash<std::string>{}(ReadFile(entry.path()));
    }
    return contents;
}

TEST_F(SqlitePrefStoreTest, ReadingTheStoredValuesChangesNoFile) {
    EXPECT_TRUE(SqlitePrefStore::ReadStored(folder.Path())->Keys().empty());
    EXPECT_TRUE(fs::is_empty(folder.Path())) << "reading saves that are not there made a file";
    {
        SqlitePrefStore store(folder.Path());
        store.SetString("UserProgress", "{\"coins\":3}");
        store.SetInt("Sfx", 0);
        // While the game runs, the latest saves may be in the journal only.
        for (int i = 0; i < 20; ++i) store.SetString("Merged", "move " + std::to_string(i));
        auto live = SqlitePrefStore::ReadStored(folder.Path());
        EXPECT_EQ(live->GetString("Merged"), "move 19");
        EXPECT_EQ(live->GetInt("Sfx", 1), 0);
    }
    auto before = FolderContents(folder.Path());
    testing::LogRecorder log;
    auto stored = SqlitePrefStore::ReadStored(folder.Path());
    EXPECT_EQ(stored->Keys(), (std::vector<std::string>{"Merged", "Sfx", "UserProgress"}));
    EXPECT_EQ(stored->GetString("UserProgress"), "{\"coins\":3}");
    EXPECT_EQ(stored->GetInt("Sfx", 1), 0);
    stored->SetString("Merged", "changed in memory only");
    stored.reset();
    EXPECT_EQ(FolderContents(folder.Path()), before);
    EXPECT_TRUE(log.Errors().empty());

    WriteFile(File(), "not a database");
    EXPECT_TRUE(SqlitePrefStore::ReadStored(folder.Path())->Keys().empty());
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(AsideFiles().empty()) << "a damaged file is left for the game to deal with";
}

TEST_F(SqlitePrefStoreTest, MalformedRowsAreSkippedWithOneError) {
    {
        SqlitePrefStore store(folder.Path());
        store.SetString("good", "yes");
    }
    RawDatabase(File()).Exec(
        "INSERT INTO prefs VALUES ('text as int', 'int', 'abc'), ('blob', 'string', x'00'), "
        "('too big', 'int', 4294967296), ('odd type', 'float', 1.5)");
    LogRecorder log;
    SqlitePrefStore store(folder.Path());
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"good"});
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(AsideFiles().empty());
}

// prefs.sqlite3.unreadable-YYYYMMDDTHHMMSSZ
bool IsAsideName(const std::string& name) {
    const std::string prefix = "prefs.sqlite3.unreadable-";
    const std::string shape = "00000000T000000Z";  // 0 stands for any digit
    if (!name.starts_with(prefix) || name.size() != prefix.size() + shape.size()) return false;
    for (size_t i = 0; i < shape.size(); ++i) {
        char c = name[prefix.size() + i];
        if (shape[i] == '0' ? !std::isdigit(static_cast<unsigned char>(c)) : c != shape[i]) {
            return false;
        }
    }
    return true;
}

// Files that are not a usable database: each is moved aside whole, one error names it, and
// the store starts empty and works.
struct BrokenFile {
    const char* name;
    std::function<void(const fs::path& file)> make;
};

std::vector<BrokenFile> BrokenFiles() {
    auto realDatabase = [](const fs::path& file) {
        SqlitePrefStore store(file.parent_path());
        for (int i = 0; i < 200; ++i)
            store.SetString("key" + std::to_string(i), std::string(500, 'v'));
    };
    return {
        {"text file", [](const fs::path& file) { WriteFile(file, "these are not the saves\n"); }},
        {"random bytes",
         [](const fs::path& file) {
             std::string bytes(8192, '\0');
             for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7919 % 251);
             WriteFile(file, bytes);
         }},
        {"truncated database",
         [realDatabase](const fs::path& file) {
             realDatabase(file);
             std::string bytes = ReadFile(file);
             WriteFile(file, bytes.substr(0, bytes.size() / 3));
         }},
        {"overwritten pages",
         [realDatabase](const fs::path& file) {
             realDatabase(file);
             std::string bytes = ReadFile(file);
             for (size_t i = 4096; i < 4096 * 4 && i < bytes.size(); ++i) bytes[i] = '\x5a';
             WriteFile(file, bytes);
         }},
        {"foreign table",
         [](const fs::path& file) {
             RawDatabase(file).Exec("CREATE TABLE prefs (name TEXT, data BLOB)");
         }},
    };
}

TEST_F(SqlitePrefStoreTest, AnUnusableDatabaseIsMovedAsideAndAFreshOneUsed) {
    for (const BrokenFile& broken : BrokenFiles()) {
        SCOPED_TRACE(broken.name);
        TempFolder own;
        fs::path file = own.Path() / SqlitePrefStore::FileName;
        broken.make(file);
        fs::remove(file.string() + "-wal");
        fs::remove(file.string() + "-shm");
        std::string before = ReadFile(file);

        LogRecorder log;
        {
            SqlitePrefStore store(own.Path());
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_EQ(store.SaveProblem(), "");
            EXPECT_TRUE(store.Keys().empty());
            store.SetString("after", "works");
        }
        ASSERT_EQ(log.Errors().size(), 1u);
        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(own.Path())) {
            std::string name = entry.path().filename().string();
            if (name.starts_with("prefs.sqlite3.unreadable-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm")) {
                aside.push_back(entry.path());
            }
        }
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(IsAsideName(aside[0].filename().string())) << aside[0];
        EXPECT_NE(log.Errors()[0].find(aside[0].string()), std::string::npos) << log.Errors()[0];
        EXPECT_TRUE(ReadFile(aside[0]) == before) << "the player's file was changed";
        SqlitePrefStore reopened(own.Path());
        EXPECT_EQ(reopened.GetString("after"), "works");
    }
}

TEST_F(SqlitePrefStoreTest, TheJournalMovesAsideWithItsDatabase) {
    WriteFile(File(), "not a database");
    WriteFile(File().string() + "-wal", "stale journal");
    LogRecorder log;
    SqlitePrefStore first(folder.Path());
    std::vector<fs::path> aside = AsideFiles();
    ASSERT_EQ(aside.size(), 3u);  // the database, its shared-memory index and its journal
    EXPECT_EQ(ReadFile(aside[0]), "not a database");
    EXPECT_EQ(aside[2].string(), aside[0].string() + "-wal");
    EXPECT_EQ(ReadFile(aside[2]), "stale journal");
    EXPECT_EQ(first.Keys().size(), 0u);
}

TEST_F(SqlitePrefStoreTest, RepeatedFailuresInOneSecondKeepEveryCopy) {
    LogRecorder log;
    for (int i = 0; i < 3; ++i) {
        WriteFile(File(), "garbage " + std::to_string(i));
        SqlitePrefStore store(folder.Path());
        fs::remove(File().string() + "-wal");
        fs::remove(File().string() + "-shm");
    }
    std::vector<std::string> contents;
    for (const fs::path& path : AsideFiles()) {
        if (!path.string().ends_with("-wal") && !path.string().ends_with("-shm")) {
            contents.push_back(ReadFile(path));
        }
    }
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"garbage 0", "garbage 1", "garbage 2"}));
}

TEST_F(SqlitePrefStoreTest, WithoutAUsableFolderValuesLiveInMemory) {
    for (const fs::path& where : {fs::path(), folder.Path() / "missing" / "deeper"}) {
        SCOPED_TRACE(where);
        LogRecorder log;
        SqlitePrefStore store(where);
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_NE(store.SaveProblem(), "");
        EXPECT_EQ(log.Errors().size(), 1u);
        store.SetString("a", "b");
        store.SetInt("n", 4);
        EXPECT_EQ(store.GetString("a"), "b");
        EXPECT_EQ(store.GetInt("n"), 4);
        EXPECT_EQ(log.Errors().size(), 1u);  // said once, not per write
        EXPECT_FALSE(fs::exists(folder.Path() / "missing"));
    }
}

// Runs `body` in a child process (limits and identities hold for a whole process) and gives
// its exit code; the body exits 0 when all it checks holds, or the number of what did not.
int InChild(const std::function<int()>& body) {
    pid_t child = fork();
    if (child == 0) {
        Log::SetSink([](LogLevel, std::string_view) {});
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// Counts what a store says about its saving: error lines, and changes of SaveProblem().
class ProblemWatch {
public:
    explicit ProblemWatch(PrefStore& store)
        : changes(store.SaveProblemChanged().Subscribe([this] { ++changed; })) {
        Log::SetSink([this](LogLevel level, std::string_view) {
            ++(level == LogLevel::Error ? errors : infos);
        });
    }
    int errors = 0;
    int infos = 0;
    int changed = 0;

private:
    Subscription changes;
};

// Saves that a previous run left: what must survive any failure to open them.
void MakeSaves(const fs::path& dir) {
    SqlitePrefStore store(dir);
    store.SetString("UserProgress", "{\"coins\":7}");
    store.SetInt("Sfx", 0);
}

// A store that cannot be opened for a reason other than damage keeps every file as it was, runs
// on memory and says why; the next start finds the saves as they were.
TEST_F(SqlitePrefStoreTest, AStoreThatCannotBeOpenedLeavesEveryFileAsItIs) {
    struct Fault {
        const char* name;
        std::function<void(const fs::path& dir)> arrange;  // in the parent, before the child
        std::function<void()> inChild;                     // the fault, set in the child
        const char* reason;
        bool savesRead;  // the values can still be read, for the player to see
    };
    // Too few file descriptors: no new one can be opened at all.
    auto noDescriptors = [] {
        rlimit limit{};
        getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = 0;
        setrlimit(RLIMIT_NOFILE, &limit);
    };
    // No permission to write the folder or the file. Root may write anything, so a test run as
    // root gives up root for the child; otherwise the modes are enough.
    auto noPermission = [](const fs::path& dir) {
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read |
                                 fs::perms::others_exec);
        fs::permissions(dir / SqlitePrefStore::FileName,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    };
    auto dropRoot = [] {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
    };
    const std::vector<Fault> faults = {
        {"a folder in the file's place",
         [](const fs::path& dir) {
             fs::create_directory(dir / SqlitePrefStore::FileName);
             WriteFile(dir / SqlitePrefStore::FileName / "inside", "kept");
         },
         [] {}, "a folder is in the way of the save file", false},
        {"no file descriptor left", MakeSaves, noDescriptors, "too many files are open", false},
        {"no permission", [&](const fs::path& dir) { MakeSaves(dir), noPermission(dir); }, dropRoot,
         "the save folder cannot be written", true},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        TempFolder own;
        fault.arrange(own.Path());
        auto before = FolderContents(own.Path());
        int failed = InChild([&] {
            rlimit descriptors{};
            getrlimit(RLIMIT_NOFILE, &descriptors);
            fault.inChild();
            SqlitePrefStore store(own.Path());
            // The fault was met at the open; the sanitizers' own checks need descriptors later.
            setrlimit(RLIMIT_NOFILE, &descriptors);
            ProblemWatch watch(store);
            if (store.IsPersistent()) return 1;
            if (store.SaveProblem() != fault.reason) return 2;
            if (fault.savesRead && store.GetString("UserProgress") != "{\"coins\":7}") return 3;
            for (int i = 0; i < 50; ++i) store.SetString("UserProgress", std::to_string(i));
            if (store.GetString("UserProgress") != "49") return 4;
            if (watch.errors != 0 || watch.changed != 0) return 5;  // said once, at the open
            return 0;
        });
        EXPECT_EQ(failed, 0);
        fs::permissions(own.Path(), fs::perms::owner_all);
        EXPECT_EQ(FolderContents(own.Path()), before) << "a file was changed, made or moved";
        if (fault.savesRead || std::string(fault.name) == "no file descriptor left") {
            SqlitePrefStore next(own.Path());
            EXPECT_EQ(next.GetString("UserProgress"), "{\"coins\":7}");
            EXPECT_EQ(next.GetInt("Sfx", 1), 0);
        }
    }
}

// Just enough file descriptors for part of what the store opens: wherever the open or the
// first write fails, the files are left alone, and a save that returned is either on disk or
// reported as not saved.
TEST_F(SqlitePrefStoreTest, AnyShortageOfFileDescriptorsLosesNothing) {
    MakeSaves(folder.Path());
    for (int spare = 0; spare <= 8; ++spare) {
        SCOPED_TRACE(std::to_string(spare) + " spare descriptors");
        int outcome = InChild([&] {
            int lowest = dup(0);
            close(lowest);
            rlimit limit{};
            getrlimit(RLIMIT_NOFILE, &limit);
            limit.rlim_cur = static_cast<rlim_t>(lowest + spare);
            setrlimit(RLIMIT_NOFILE, &limit);
            SqlitePrefStore store(folder.Path());
            store.SetString("probe", std::to_string(spare));
            if (!store.IsPersistent()) return store.SaveProblem().empty() ? 1 : 10;
            return store.SaveProblem().empty() ? 11 : 10;  // 11: saved
        });
        ASSERT_TRUE(outcome == 10 || outcome == 11) << outcome;
        EXPECT_TRUE(AsideFiles().empty());
        SqlitePrefStore next(folder.Path());
        EXPECT_EQ(next.GetString("UserProgress"), "{\"coins\":7}");
        if (outcome == 11) {
            EXPECT_EQ(next.GetString("probe"), std::to_string(spare));
        }
    }
}

// A disk that refuses to grow the files in the middle of play, as when it is full, and then
// takes them again. The file size limit holds for the whole process, so this runs in a child.
TEST_F(SqlitePrefStoreTest, AFullDiskIsReportedOnceAndSavingResumesByItself) {
    {
        TempFolder own;
        {
            SqlitePrefStore store(own.Path());
            store.SetString("progress", "version 1");
        }
        int failed = InChild([&] {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            const rlim_t unlimited = limit.rlim_cur;
            limit.rlim_cur = 0;
            SqlitePrefStore store(own.Path());
            ProblemWatch watch(store);
            if (!store.IsPersistent() || !store.SaveProblem().empty()) return 1;
            store.SetString("progress", "version 2");
            if (!store.SaveProblem().empty()) return 2;
            setrlimit(RLIMIT_FSIZE, &limit);
            for (int i = 0; i < 1000; ++i) {
                store.SetString("progress", std::string(20000, 'a' + static_cast<char>(i % 26)));
            }
            store.SetString("set while full", "kept");
            store.DeleteKey("never there");
            if (store.GetString("set while full") != "kept") return 3;
            if (watch.errors != 1 || watch.changed != 1) return 4;  // one line, one notice
            // A file size limit fails the write without telling SQLite why, as a failing disk
            // would.
            if (store.SaveProblem() != "the disk reports an error") return 5;
            limit.rlim_cur = unlimited;
            setrlimit(RLIMIT_FSIZE, &limit);
            store.SetInt("coins", 5);
            if (!store.SaveProblem().empty() || watch.changed != 2) return 6;
            if (watch.errors != 1 || watch.infos != 1) return 7;
            return 0;
        });
        EXPECT_EQ(failed, 0);
        // What was set while the disk was full reached it once it took writes again.
        SqlitePrefStore store(own.Path());
        EXPECT_EQ(store.GetString("progress"), std::string(20000, 'a' + 999 % 26));
        EXPECT_EQ(store.GetString("set while full"), "kept");
        EXPECT_EQ(store.GetInt("coins"), 5);
    }
}

// Another program moves the save file away, or puts a folder or another file in its place,
// while the game runs: the store writes nothing at the path, says so once, keeps every value in
// memory, and writes what waited as soon as the path names its file again.
TEST_F(SqlitePrefStoreTest, AFileMovedOrReplacedWhilePlayingIsNeverWrittenOver) {
    struct Swap {
        const char* name;
        std::function<void(const fs::path& file)> putInPlace;  // after the file is moved away
    };
    const Swap swaps[] = {
        {"moved away", [](const fs::path&) {}},
        {"a folder in its place", [](const fs::path& file) { fs::create_directory(file); }},
        {"another file in its place",
         [](const fs::path& file) { WriteFile(file, "another program's file"); }},
    };
    for (const Swap& swap : swaps) {
        SCOPED_TRACE(swap.name);
        TempFolder own;
        const fs::path file = own.Path() / SqlitePrefStore::FileName;
        const fs::path away = own.Path() / "moved";
        {
            SqlitePrefStore store(own.Path());
            ProblemWatch watch(store);
            store.SetString("before", "1");
            ASSERT_TRUE(store.SaveProblem().empty());
            fs::rename(file, away);
            swap.putInPlace(file);
            const auto standing = FolderContents(own.Path());
            const std::string bytes = fs::is_regular_file(file) ? ReadFile(file) : "";

            store.SetString("during", "2");
            store.SetInt("coins", 3);
            EXPECT_EQ(store.SaveProblem(), "the save file was moved or replaced");
            EXPECT_EQ(watch.errors, 1);
            EXPECT_EQ(watch.changed, 1);
            EXPECT_EQ(store.GetString("during"), "2");
            EXPECT_EQ(FolderContents(own.Path()), standing);
            if (fs::is_regular_file(file)) {
                EXPECT_EQ(ReadFile(file), bytes);
            }

            // The player (or the other program) puts the file back.
            fs::remove_all(file);
            fs::rename(away, file);
            store.SetInt("after", 4);
            EXPECT_TRUE(store.SaveProblem().empty());
            EXPECT_EQ(watch.changed, 2);
        }
        SqlitePrefStore reopened(own.Path());
        EXPECT_EQ(reopened.GetString("before"), "1");
        EXPECT_EQ(reopened.GetString("during"), "2");
        EXPECT_EQ(reopened.GetInt("coins"), 3);
        EXPECT_EQ(reopened.GetInt("after"), 4);
    }
}

// A game that ends while its file is gone from the path leaves what stands there as it is, and
// its own file (wherever it went) as it was at the swap.
TEST_F(SqlitePrefStoreTest, ClosingWhileTheFileIsAwayTouchesNothingAtThePath) {
    const fs::path away = folder.Path() / "moved";
    {
        SqlitePrefStore store(folder.Path());
        store.SetString("before", "1");
        fs::rename(File(), away);
        fs::create_directory(File());
        store.SetString("during", "2");
    }
    EXPECT_TRUE(fs::is_directory(File()));
    EXPECT_TRUE(fs::is_empty(File()));
    fs::remove(File());
    fs::rename(away, File());
    SqlitePrefStore store(folder.Path());
    EXPECT_EQ(store.GetString("before"), "1");
    EXPECT_FALSE(store.HasKey("during"));
}

// Replacing every entry is one transaction: on a disk that refuses it midway, nothing of it is
// kept and the store is as it was; on one that takes it, the store holds exactly the new entries.
TEST_F(SqlitePrefStoreTest, ReplacingEverythingKeepsAllOfItOrNothing) {
    {
        SqlitePrefStore store(folder.Path());
        store.SetString("UserProgress", "old");
        store.SetInt("Sfx", 1);
        store.SetString("gone", "x");
    }
    std::map<std::string, PrefStore::Value> replacement = {
        {"UserProgress", std::string("new")}, {"Sfx", 0}, {"big", std::string(300000, 'b')}};
    int failed = InChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        SqlitePrefStore store(folder.Path());
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &limit);
        if (store.ReplaceAll(replacement)) return 1;
        if (store.GetString("UserProgress") != "old" || !store.HasKey("gone")) return 2;
        return 0;
    });
    EXPECT_EQ(failed, 0);
    {
        SqlitePrefStore store(folder.Path());
        EXPECT_EQ(store.GetString("UserProgress"), "old");
        EXPECT_EQ(store.GetString("gone"), "x");
        EXPECT_FALSE(store.HasKey("big"));
        ASSERT_TRUE(store.ReplaceAll(replacement));
        EXPECT_EQ(store.Keys(), (std::vector<std::string>{"Sfx", "UserProgress", "big"}));
    }
    SqlitePrefStore store(folder.Path());
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"Sfx", "UserProgress", "big"}));
    EXPECT_EQ(store.GetInt("Sfx", 7), 0);
    EXPECT_EQ(store.GetString("big"), std::string(300000, 'b'));
}

}  // namespace
}  // namespace quorvel
