/*
 * Runs a SQLite-backed preference store against real files in temporary folders and judges it from
 * outside. Values go in through the store and are then looked up by reopening it, by querying over
 * a second connection, or by searching the raw bytes of the database and its journal. Block scopes
 * around stores matter: leaving one closes the database, and what follows looks at the files it
 * left. Where a store has to replace an unusable file, that file is planted first and a renamed
 * copy must remain.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <thread>

#include "TestSupport.h"
#include "platform/desktop/SqlitePrefStore.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using testing::LogRecorder;
using testing::TempFolder;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary, so it is flushed and closed before the function returns and a store
// opened next sees all the bytes.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A second, independent connection: what another process would see on disk.
class RawDatabase {
public:
    explicit RawDatabase(const fs::path& file) { sqlite3_open(file.c_str(), &db); }
    ~RawDatabase() { sqlite3_close(db); }

    // ASSERT_EQ needs a function returning void, and a failure leaves only Exec: the calling test
    // is marked failed but goes on.
    void Exec(const std::string& sql) {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error;
    }
    // The first column of the first row, or "<none>".
    std::string Query(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        // SQLite's message is returned in place of a value, so a bad statement shows its reason in
        // the caller's failed comparison.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            return sqlite3_errmsg(db);
        }
        std::string result = "<none>";
        if (sqlite3_step(statement) == SQLITE_ROW) {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            result = text ? std::string(text, sqlite3_column_bytes(statement, 0)) : "NULL";
        }
        // The text belongs to the statement, so it has to be copied into result before this call.
        sqlite3_finalize(statement);
        return result;
    }

private:
    sqlite3* db = nullptr;
};

class SqlitePrefStoreTest : public ::testing::Test {
protected:
    fs::path File() const { return folder.Path() / SqlitePrefStore::FileName; }
    // Companion files ending in -wal and -shm are listed too. Sorting is needed because a
    // directory is listed in no set order; it puts a database before its own "-shm", and that
    // before "-wal".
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

    // As a member of the fixture it outlives the stores made inside a test body, so they close
    // while their folder still exists.
    TempFolder folder;
};

TEST_F(SqlitePrefStoreTest, ValuesSurviveReopeningExactly) {
    // The explicit length 10 keeps "nul", the zero byte and "inside" together; without it the
    // string would end after three characters.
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
        // The text that looks like SQL serves as a key as well, so keys are tested for quoting
        // just like values.
        store.SetString(awkward[4], "key as text");
        store.SetInt("min", std::numeric_limits<int>::min());
        store.SetInt("max", std::numeric_limits<int>::max());
        // The key is written as an int and then as text; the second write has to replace both the
        // value and its type.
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
        // The "?" default tells a stored empty string from a missing key: entry 0 must come back
        // as "".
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
    // Eight numbered keys, the SQL-like key, "min", "max" and "changes type" make 12; "deleted"
    // must not be among them.
    EXPECT_EQ(keys.size(), awkward.size() + 4);
    // The schema holds a single entry, the table itself. A text primary key on an ordinary rowid
    // table would add an automatic index as a second one.
    EXPECT_EQ(RawDatabase(File()).Query("SELECT count(*) FROM sqlite_master"), "1");
}

TEST_F(SqlitePrefStoreTest, EverySetIsCommittedBeforeItReturns) {
    SqlitePrefStore store(folder.Path());
    // Opened after the store, which has created the file by then. Another connection sees
    // committed data only, so each query below proves that the preceding call had finished its
    // transaction.
    RawDatabase other(File());
    store.SetString("UserProgress", "{\"coins\":1}");
    // WAL mode is recorded in the database file, so a connection that never asked for it reports
    // it too.
    EXPECT_EQ(other.Query("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(other.Query("SELECT value FROM prefs WHERE key = 'UserProgress'"), "{\"coins\":1}");
    store.SetInt("Sfx", 0);
    EXPECT_EQ(other.Query("SELECT type || ':' || value FROM prefs WHERE key = 'Sfx'"), "int:0");
    store.DeleteKey("Sfx");
    EXPECT_EQ(other.Query("SELECT value FROM prefs WHERE key = 'Sfx'"), "<none>");
}

TEST_F(SqlitePrefStoreTest, TheJournalIsCopiedInWhileWritesPause) {
    SqlitePrefStore store(folder.Path());
    for (int i = 0; i < 50; ++i) store.SetString("n", "marker-" + std::to_string(i) + "-end");
    // Right after the writes the value is only in the journal; once writes pause, the store's
    // thread copies it into the database file.
    EXPECT_EQ(ReadFile(File()).find("marker-49-end"), std::string::npos);
    bool copied = false;
    // Polls for up to 300 times 10 ms, about three seconds, and stops at the first hit. The "-end"
    // suffix and the number make the text match the last of the 50 writes only.
    for (int tries = 0; tries < 300 && !copied; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        copied = ReadFile(File()).find("marker-49-end") != std::string::npos;
    }
    EXPECT_TRUE(copied);
}

// The journal's header: its salts change whenever the journal starts over.
std::string JournalHeader(const fs::path& journal) {
    // SQLite's WAL header is 32 bytes long and holds the salts. If the journal is missing or
    // shorter, the remaining bytes stay zero.
    std::string header(32, '\0');
    std::ifstream(journal, std::ios::binary).read(header.data(), 32);
    return header;
}

TEST_F(SqlitePrefStoreTest, TheJournalStartsOverInEveryPause) {
    SqlitePrefStore store(folder.Path());
    fs::path journal = File().string() + "-wal";
    // Large enough that one save fills most of a 4096-byte page, so the journal grows quickly.
    const std::string value(3000, 'v');
    uintmax_t largest = 0;
    for (int pause = 0; pause < 8; ++pause) {
        SCOPED_TRACE("pause " + std::to_string(pause));
        // These 99 saves and the one after the header is taken make 100 in each of the 8 rounds.
        for (int i = 0; i < 99; ++i) store.SetString("state", value + std::to_string(i));
        // Taken before the last save: a restart seen after it began after that save.
        std::string before = JournalHeader(journal);
        store.SetString("state", value + "last");
        largest = std::max(largest, fs::file_size(journal));
        // The pause lasts until the store's thread has started the journal over; the deadline
        // only keeps a broken store from hanging the test.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Nothing is saved while waiting, so a changed header can only come from the store's own
        // thread and not from a later write.
        while (JournalHeader(journal) == before && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_NE(JournalHeader(journal), before) << "the journal never started over";
    }
    // 800 saves of a page each would make a journal of over 3 MB without the restarts.
    EXPECT_LT(largest, 1000000u);
    // One round carries at least 100 times 3000 bytes of values. Reaching that size shows that the
    // saves really piled up in the journal; otherwise the upper bound would prove nothing.
    EXPECT_GT(largest, 100u * 3000u);
}

// Every file in the folder with a digest of its bytes.
std::map<std::string, size_t> FolderContents(const fs::path& dir) {
    // Keyed by file name, so two snapshots compare equal whatever the listing order, and a file
    // added, removed or altered makes them differ.
    std::map<std::string, size_t> contents;
    for (const auto& entry : fs::directory_iterator(dir)) {
        contents[entry.path().filename().string()] =
            std::hash<std::string>{}(ReadFile(entry.path()));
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
        // Read while the store is still open, so the result must include saves that have not
        // reached the database file yet.
        auto live = SqlitePrefStore::ReadStored(folder.Path());
        EXPECT_EQ(live->GetString("Merged"), "move 19");
        // The default 1 differs from the stored 0, so a lost value cannot pass for a read one.
        EXPECT_EQ(live->GetInt("Sfx", 1), 0);
    }
    auto before = FolderContents(folder.Path());
    testing::LogRecorder log;
    auto stored = SqlitePrefStore::ReadStored(folder.Path());
    EXPECT_EQ(stored->Keys(), (std::vector<std::string>{"Merged", "Sfx", "UserProgress"}));
    EXPECT_EQ(stored->GetString("UserProgress"), "{\"coins\":3}");
    EXPECT_EQ(stored->GetInt("Sfx", 1), 0);
    stored->SetString("Merged", "changed in memory only");
    // Destroyed before the folder is compared, so that anything written on closing would show up
    // as well.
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
    // Four rows, each wrong in its own way: text marked as an int, a blob marked as a string,
    // 4294967296 (2 to the 32nd, which would become 0 if cut to 32 bits), and a type the store
    // does not know. They share one error, and the good row is still served.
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
    // The length must be exactly 25 + 16 = 41 characters. That keeps the indexing below in range
    // and rejects names with a "-wal" or "-shm" suffix.
    if (!name.starts_with(prefix) || name.size() != prefix.size() + shape.size()) return false;
    for (size_t i = 0; i < shape.size(); ++i) {
        char c = name[prefix.size() + i];
        // A '0' in the shape accepts any digit, while 'T' and 'Z' must match themselves. The cast
        // is needed because isdigit is undefined for negative char values.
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
    // Leaves the broken thing at the given path; it may first open a real store in the parent
    // folder, which can leave companion files.
    std::function<void(const fs::path& file)> make;
};

std::vector<BrokenFile> BrokenFiles() {
    // Stores 200 values of 500 bytes, about 100,000 bytes over many pages, so that cutting or
    // overwriting part of the file hits real data. The store closes on return, before the file is
    // read back.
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
             // A fixed pattern of values from 0 to 250, the same in every run, that does not begin
             // with SQLite's file header.
             for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7919 % 251);
             WriteFile(file, bytes);
         }},
        {"truncated database",
         [realDatabase](const fs::path& file) {
             realDatabase(file);
             std::string bytes = ReadFile(file);
             // The first third keeps a valid header, but that header describes more pages than are
             // left.
             WriteFile(file, bytes.substr(0, bytes.size() / 3));
         }},
        {"overwritten pages",
         [realDatabase](const fs::path& file) {
             realDatabase(file);
             std::string bytes = ReadFile(file);
             // Overwrites bytes 4096 to 16383 and leaves the first 4096 alone, so the header still
             // looks right and the damage shows only when later pages are read.
             for (size_t i = 4096; i < 4096 * 4 && i < bytes.size(); ++i) bytes[i] = '\x5a';
             WriteFile(file, bytes);
         }},
        {"foreign table",
         [](const fs::path& file) {
             // A sound SQLite file whose table has the right name but lacks the key, type and
             // value columns.
             RawDatabase(file).Exec("CREATE TABLE prefs (name TEXT, data BLOB)");
         }},
        {"a folder",
         [](const fs::path& file) {
             fs::create_directory(file);
             WriteFile(file / "inside", "kept");
         }},
    };
}

TEST_F(SqlitePrefStoreTest, AnUnusableDatabaseIsMovedAsideAndAFreshOneUsed) {
    for (const BrokenFile& broken : BrokenFiles()) {
        SCOPED_TRACE(broken.name);
        TempFolder own;
        fs::path file = own.Path() / SqlitePrefStore::FileName;
        broken.make(file);
        // Companions left over from making the file are removed, so the file alone decides the
        // outcome. Removing a missing file is no error.
        fs::remove(file.string() + "-wal");
        fs::remove(file.string() + "-shm");
        bool isFolder = fs::is_directory(file);
        std::string before = isFolder ? "" : ReadFile(file);

        LogRecorder log;
        {
            SqlitePrefStore store(own.Path());
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_TRUE(store.Keys().empty());
            store.SetString("after", "works");
        }
        // Has to be an ASSERT: the first error is indexed further down.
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
        if (isFolder) {
            EXPECT_EQ(ReadFile(aside[0] / "inside"), "kept");
        } else {
            // Compared inside EXPECT_TRUE so that a failure does not print the whole binary
            // content, as EXPECT_EQ would.
            EXPECT_TRUE(ReadFile(aside[0]) == before) << "the player's file was changed";
        }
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
    // In sorted order index 0 is the database, 1 its "-shm" and 2 its "-wal".
    EXPECT_EQ(ReadFile(aside[0]), "not a database");
    EXPECT_EQ(aside[2].string(), aside[0].string() + "-wal");
    EXPECT_EQ(ReadFile(aside[2]), "stale journal");
    EXPECT_EQ(first.Keys().size(), 0u);
}

TEST_F(SqlitePrefStoreTest, RepeatedFailuresInOneSecondKeepEveryCopy) {
    LogRecorder log;
    // The time in an aside name is exact to the second only, so copies made in quick succession
    // would want the same name. Different contents show whether one replaced another.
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
    // Ordered by content, since the test does not depend on how clashing names are told apart.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"garbage 0", "garbage 1", "garbage 2"}));
}

TEST_F(SqlitePrefStoreTest, WithoutAUsableFolderValuesLiveInMemory) {
    // An empty path, and a folder whose parent is missing too; the store must not create either
    // level.
    for (const fs::path& where : {fs::path(), folder.Path() / "missing" / "deeper"}) {
        SCOPED_TRACE(where);
        LogRecorder log;
        SqlitePrefStore store(where);
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(log.Errors().size(), 1u);
        store.SetString("a", "b");
        store.SetInt("n", 4);
        EXPECT_EQ(store.GetString("a"), "b");
        EXPECT_EQ(store.GetInt("n"), 4);
        EXPECT_EQ(log.Errors().size(), 1u);  // said once, not per write
        EXPECT_FALSE(fs::exists(folder.Path() / "missing"));
    }
}

// A disk that refuses to grow the files, as when it is full. Runs in a child process, since the
// file size limit holds for the whole process; the exit code tells what went wrong.
[[noreturn]] void WriteToARefusingDisk(const fs::path& dir) {
    // Without this the signal would end the process at the first refused write; ignored, the write
    // fails with an error that SQLite can report.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    // Opened before the limit is lowered, so that opening succeeds and only the later save is
    // refused. Exit code 10 means that this setup already failed.
    SqlitePrefStore store(dir);
    if (!errors.empty() || !store.IsPersistent()) _exit(10);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // With a soft limit of zero, writes to regular files are refused.
    limit.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &limit);
    const std::string next(100000, '2');
    store.SetString("progress", next);
    // Code 11 means the new value was not kept in memory; code 12 below means there was not
    // exactly one error, or that it did not name the key in quotes.
    if (store.GetString("progress") != next) _exit(11);
    if (errors.size() != 1 || errors[0].find("\"progress\"") == std::string::npos) _exit(12);
    // Skips destructors and exit handlers, so the child ends without closing the store.
    _exit(0);
}

TEST_F(SqlitePrefStoreTest, AFailedWriteIsLoggedAndKeptInMemory) {
    {
        // Closed before the child is forked, because a SQLite connection must not be carried
        // across a fork.
        SqlitePrefStore store(folder.Path());
        store.SetString("progress", "version 1");
    }
    // The empty pattern accepts any error output; the exit code alone decides.
    EXPECT_EXIT(WriteToARefusingDisk(folder.Path()), ::testing::ExitedWithCode(0), "");
    SqlitePrefStore store(folder.Path());
    EXPECT_EQ(store.GetString("progress"), "version 1");  // the old version is intact
}

}  // namespace
}  // namespace quorvel
