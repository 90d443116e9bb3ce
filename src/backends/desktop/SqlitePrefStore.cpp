#include "backends/desktop/SqlitePrefStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <limits>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "engine/Log.h"

namespace quorvel {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// After a write, the journal is copied into the database once writes have paused this long, and
// at the latest this long after the first write not yet copied. The copy is also when the
// journal reaches the disk's platters, so the second figure bounds what a power loss can undo.
constexpr auto CheckpointIdleDelay = std::chrono::milliseconds(100);
constexpr auto CheckpointMaxDelay = std::chrono::milliseconds(1000);
// The store's thread holds the write lock for one small write at a time; another copy of the
// game might hold it longer. The frame's writer polls finely rather than sleeping whole
// milliseconds, and gives up after a second.
constexpr auto BusyPoll = std::chrono::microseconds(50);
constexpr int BusyPollLimit = 20000;

std::function<void(SqlitePrefStore::ThreadMoment)>& ThreadPause() {
    static std::function<void(SqlitePrefStore::ThreadMoment)> pause;
    return pause;
}

void PauseFor(SqlitePrefStore::ThreadMoment moment) {
    if (ThreadPause()) ThreadPause()(moment);
}

constexpr const char* IntType = "int";
constexpr const char* StringType = "string";

struct SqliteError {
    int code = SQLITE_OK;
    std::string message;
    int systemError = 0;  // the errno behind it, when the system refused
};

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

SqliteError ErrorOf(sqlite3* db, int code) {
    if (!db) return {code, sqlite3_errstr(code)};
    return {code, sqlite3_errmsg(db), sqlite3_system_errno(db)};
}

// `name` is a file name, or a URI when `flags` say so.
std::optional<Connection> OpenConnection(const std::string& name, int flags, SqliteError& error) {
    // Each connection would otherwise start with room for twenty pages of its page cache, made
    // and written through at once, for saves of a few pages; once, before SQLite starts.
    [[maybe_unused]] static const int pagesAsRead =
        sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK) {
        error = ErrorOf(db.get(), rc);
        return std::nullopt;
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_handler(
        db.get(),
        [](void*, int attempts) {
            std::this_thread::sleep_for(BusyPoll);
            return attempts < BusyPollLimit ? 1 : 0;
        },
        nullptr);
    return db;
}

Statement Prepare(sqlite3* db, const char* sql, SqliteError& error) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) error = ErrorOf(db, rc);
    return statement;
}

// Runs a statement to its end; `row` sees each result row.
template <typename OnRow>
bool Run(sqlite3* db, const char* sql, SqliteError& error, OnRow row) {
    Statement statement = Prepare(db, sql, error);
    if (!statement) return false;
    for (;;) {
        int rc = sqlite3_step(statement.get());
        if (rc == SQLITE_DONE) return true;
        if (rc != SQLITE_ROW) {
            error = ErrorOf(db, rc);
            return false;
        }
        row(statement.get());
    }
}

bool Run(sqlite3* db, const char* sql, SqliteError& error) {
    return Run(db, sql, error, [](sqlite3_stmt*) {});
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

// Faults of the file itself, for which moving it aside is the cure. Anything else (no
// permission, too few file descriptors, a full or failing disk, a folder in the file's place)
// is not the file's fault: then every file is left as it is for a later run.
bool IsDamaged(int code) {
    return (code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT;
}

// What the player is told; the log has SQLite's own words and the file.
std::string ReasonForPlayer(const SqliteError& error) {
    switch (error.systemError) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return "the disk is full";
        case EACCES:
        case EPERM:
        case EROFS:
            return "the save folder cannot be written";
        case EMFILE:
        case ENFILE:
            return "too many files are open";
        case EISDIR:
            return "a folder is in the way of the save file";
        // The store's own word for a path that no longer names the file it has open.
        case ESTALE:
            return "the save file was moved or replaced";
        default:
            break;
    }
    switch (error.code & 0xff) {
        case SQLITE_FULL:
            return "the disk is full";
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return "the save folder cannot be written";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "another program holds the saves";
        default:
            return "the disk reports an error";
    }
}

std::string UtcTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Moves the database and its journal files aside together, so that the copy can still be opened
// and a stale journal is never replayed into the fresh database. Returns the new name.
std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
    std::string base = file.string() + ".unreadable-" + UtcTimestamp();
    fs::path target = base;
    for (int n = 1; fs::exists(target); ++n) target = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path companion = file.string() + suffix;
        if (fs::exists(companion, ec)) fs::rename(companion, target.string() + suffix, ec);
    }
    return target;
}

// A table of saves that our statements do not fit: the file is another program's database.
void ForeignTable(SqliteError& error) {
    if (error.code == SQLITE_ERROR) error.code = SQLITE_NOTADB;
}

struct StoredValues {
    std::map<std::string, std::variant<std::string, int>> values;
    bool hasTable = false;
    int skipped = 0;  // rows of a type or value that this store never writes
};

// Checks the database and reads every value in it.
bool LoadValues(sqlite3* db, StoredValues& stored, SqliteError& error) {
    bool intact = false;
    if (!Run(db, "PRAGMA quick_check", error,
             [&](sqlite3_stmt* row) { intact = intact || ColumnText(row, 0) == "ok"; })) {
        return false;
    }
    if (!intact) {
        error = {SQLITE_CORRUPT, "the integrity check failed"};
        return false;
    }
    if (!Run(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", error,
             [&](sqlite3_stmt*) { stored.hasTable = true; })) {
        return false;
    }
    if (!stored.hasTable) return true;
    bool read = Run(db, "SELECT key, type, value FROM prefs", error, [&](sqlite3_stmt* row) {
        std::string key = ColumnText(row, 0);
        std::string type = ColumnText(row, 1);
        sqlite3_int64 number = sqlite3_column_int64(row, 2);
        if (type == StringType && sqlite3_column_type(row, 2) == SQLITE_TEXT) {
            stored.values[key] = ColumnText(row, 2);
        } else if (type == IntType && sqlite3_column_type(row, 2) == SQLITE_INTEGER &&
                   number >= std::numeric_limits<int>::min() &&
                   number <= std::numeric_limits<int>::max()) {
            stored.values[key] = static_cast<int>(number);
        } else {
            ++stored.skipped;
        }
    });
    if (!read) ForeignTable(error);
    return read;
}

void LogSkipped(const StoredValues& stored, const fs::path& file) {
    if (stored.skipped > 0) {
        Log::Error("Ignored " + std::to_string(stored.skipped) + " malformed entries in " +
                   file.string());
    }
}

// A file name as an SQLite URI, which can carry the options of a read-only open.
std::string FileUri(const fs::path& file) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

// Reads the values without changing or making any file. Read-only, and without a journal
// beside the file nothing could be newer than the file itself: then SQLite is told so, or it
// would make a journal and an index to read through.
bool ReadOnlyValues(const fs::path& file, StoredValues& stored, SqliteError& error) {
    std::error_code ec;
    std::string uri = FileUri(file) + "?mode=ro";
    if (!fs::exists(file.string() + "-wal", ec)) uri += "&immutable=1";
    auto db = OpenConnection(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, error);
    return db && LoadValues(db->get(), stored, error);
}

// The write-ahead journal and the table. A first run makes both, at the cost of several disk
// flushes (a new database reaches the write-ahead journal through a rollback journal); later
// runs find them in place and write nothing here.
bool MakeSchema(sqlite3* db, SqliteError& error) {
    std::string mode;
    if (!Run(db, "PRAGMA journal_mode=WAL", error,
             [&](sqlite3_stmt* row) { mode = ColumnText(row, 0); })) {
        return false;
    }
    if (mode != "wal") {
        error = {SQLITE_CANTOPEN, "the database cannot keep a journal beside it"};
        return false;
    }
    return Run(db,
               "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
               "type TEXT NOT NULL, value NOT NULL) WITHOUT ROWID",
               error);
}

// Keeps the disk flushes off the frame. In WAL mode three things flush: making the schema on a
// first run, copying the journal into the database (a checkpoint), and the first write after a
// complete copy, which starts the journal over and must flush its new header before anything
// follows it. All three run here, on a thread of the store's own with connections of its own.
// Between rounds a read transaction on the journal is held open, which keeps the frame's writer
// from starting the journal over itself: it only ever appends, which needs no flush.
class Checkpointer {
public:
    // Opens the thread's connections and starts it; its first task is the schema.
    static std::unique_ptr<Checkpointer> Start(const fs::path& file, SqliteError& error) {
        auto copier = OpenConnection(file.string(), SQLITE_OPEN_READWRITE, error);
        if (!copier) return nullptr;
        auto holder = OpenConnection(file.string(), SQLITE_OPEN_READWRITE, error);
        if (!holder) return nullptr;
        auto checkpointer = std::make_unique<Checkpointer>(std::move(*copier), std::move(*holder));
        checkpointer->thread = std::thread([raw = checkpointer.get()] { raw->Loop(); });
        return checkpointer;
    }

    Checkpointer(Connection copier, Connection holder)
        : copier(std::move(copier)), holder(std::move(holder)) {}

    ~Checkpointer() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_one();
        if (thread.joinable()) thread.join();
        ReleaseJournal();
    }

    // Waits until the thread has made the schema and started the journal afresh, so that the
    // first save only appends. False, with the error, when that failed.
    bool AwaitSetUp(SqliteError& error) {
        std::unique_lock lock(mutex);
        setUpDone.wait(lock, [&] { return setUp; });
        error = setUpError;
        return setUpError.code == SQLITE_OK;
    }

    void NoteWrite() {
        bool wasClean;
        {
            std::lock_guard lock(mutex);
            lastWrite = Clock::now();
            wasClean = !pending;
            if (wasClean) firstPendingWrite = lastWrite;
            pending = true;
        }
        if (wasClean) wake.notify_one();
    }

private:
    void Loop() {
        SetUp();
        std::unique_lock lock(mutex);
        while (!stopping) {
            if (!pending) {
                wake.wait(lock);
                continue;
            }
            auto due =
                std::min(lastWrite + CheckpointIdleDelay, firstPendingWrite + CheckpointMaxDelay);
            if (Clock::now() < due) {
                wake.wait_until(lock, due);
                continue;
            }
            pending = false;
            lock.unlock();
            PauseFor(SqlitePrefStore::ThreadMoment::Copy);
            bool cutShort = CopyJournal();
            lock.lock();
            // A round cut short by the writer is finished in a later one. One that failed
            // otherwise waits for the next write, so a broken disk costs no busy loop.
            if (cutShort && !pending) {
                pending = true;
                firstPendingWrite = lastWrite = Clock::now();
            }
        }
    }

    void SetUp() {
        SqliteError error;
        // Nothing of the frame's waits on these commits; the journal reaches the disk with the
        // next copy, as the frame's own commits do.
        if (Run(copier.get(), "PRAGMA synchronous=NORMAL", error) &&
            MakeSchema(copier.get(), error)) {
            int rc = StartJournalOver();
            if (rc != SQLITE_OK) error = ErrorOf(copier.get(), rc);
        }
        // From here on a busy database means "try again later", never "wait".
        sqlite3_busy_timeout(copier.get(), 0);
        sqlite3_busy_timeout(holder.get(), 0);
        {
            std::lock_guard lock(mutex);
            setUp = true;
            setUpError = error;
        }
        setUpDone.notify_all();
    }

    // One round: copy in what had been written when it began; if that was all, start the
    // journal over. True when the writer got in the way and the round should be repeated.
    bool CopyJournal() {
        // A fresh hold on the latest writes: the copy may take everything before it.
        ReleaseJournal();
        HoldJournal();
        int logFrames = 0;
        int copiedFrames = 0;
        int rc = sqlite3_wal_checkpoint_v2(copier.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                           &logFrames, &copiedFrames);
        if (rc != SQLITE_OK) return (rc & 0xff) == SQLITE_BUSY;
        if (copiedFrames < logFrames) return true;
        if (logFrames <= 0) return false;  // nothing to copy, or no journal at all
        return (StartJournalOver() & 0xff) == SQLITE_BUSY;
    }

    // Any write starts the journal over once it is fully copied in; this one changes nothing
    // (it writes the version number back as it is). Our own hold would keep the journal from
    // starting over, and letting go of it would let a save from the frame in first, which would
    // start the journal over itself and flush on the frame. So the write lock is taken before
    // the hold is let go of and kept until our write has started the journal over; a save
    // arriving meanwhile waits for that one small write. The hold taken after it sees that
    // write still uncopied, so the frame's writer keeps appending.
    int StartJournalOver() {
        sqlite3* db = copier.get();
        SqliteError error;
        if (Run(db, "BEGIN IMMEDIATE", error)) {
            ReleaseJournal();
            PauseFor(SqlitePrefStore::ThreadMoment::JournalRestart);
            int version = 0;
            if (Run(db, "PRAGMA user_version", error,
                    [&](sqlite3_stmt* row) { version = sqlite3_column_int(row, 0); }) &&
                Run(db, ("PRAGMA user_version = " + std::to_string(version)).c_str(), error)) {
                Run(db, "COMMIT", error);
            }
            if (!sqlite3_get_autocommit(db)) {  // the write or its commit failed
                SqliteError ignored;
                Run(db, "ROLLBACK", ignored);
            }
        }
        HoldJournal();
        return error.code;
    }

    void HoldJournal() {
        SqliteError ignored;
        if (sqlite3_get_autocommit(holder.get()) && Run(holder.get(), "BEGIN", ignored)) {
            Run(holder.get(), "SELECT 1 FROM sqlite_master LIMIT 1", ignored);
        }
    }

    void ReleaseJournal() {
        if (!sqlite3_get_autocommit(holder.get())) {
            SqliteError ignored;
            Run(holder.get(), "COMMIT", ignored);
        }
    }

    Connection copier;
    Connection holder;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable setUpDone;
    bool setUp = false;
    SqliteError setUpError;
    bool stopping = false;
    bool pending = false;
    Clock::time_point lastWrite;
    Clock::time_point firstPendingWrite;
    std::thread thread;
};

}  // namespace

class SqlitePrefStore::Database {
public:
    // Opens the database and loads every value into `values`.
    static std::unique_ptr<Database> Open(const fs::path& file,
                                          std::map<std::string, Value>& values,
                                          SqliteError& error) {
        auto db = OpenConnection(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
        if (!db) return nullptr;
        sqlite3* raw = db->get();
        // Until the file has proved readable nothing may change it: it is the player's copy to
        // keep if it has to be moved aside. Closing would otherwise copy a journal into it.
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        StoredValues stored;
        if (!LoadValues(raw, stored, error)) return nullptr;

        // Synchronous NORMAL in WAL mode: a commit is safe from a crash of the program at once
        // and from a power loss once the next checkpoint has run.
        if (!Run(raw, "PRAGMA synchronous=NORMAL", error)) return nullptr;
        sqlite3_wal_autocheckpoint(raw, 0);
        auto database = std::make_unique<Database>(std::move(*db));
        // A table that is there proves to be ours by our statements; a new database gets its
        // table from the store's thread, and the statements are made before the first write.
        if (stored.hasTable && !database->PrepareStatements(error)) {
            ForeignTable(error);
            return nullptr;
        }
        // From here on, closing copies the journal in and removes it, as usual.
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

        database->checkpointer = Checkpointer::Start(file, error);
        if (!database->checkpointer) return nullptr;

        // The file stands at the path now: the game holds the folder's lock, so nothing of ours
        // can have swapped it in between.
        struct stat opened {};
        if (::stat(file.c_str(), &opened) != 0) {
            error = {SQLITE_CANTOPEN, "the file vanished as it was opened", errno};
            return nullptr;
        }
        database->file = file;
        database->device = opened.st_dev;
        database->inode = opened.st_ino;

        LogSkipped(stored, file);
        values = std::move(stored.values);
        return database;
    }

    ~Database() {
        // The checkpointer goes first; closing the last connection then copies the journal in.
        checkpointer.reset();
        upsert.reset();
        remove.reset();
    }

    bool Upsert(const std::string& key, const Value& value, SqliteError& error) {
        if (!Ready(error)) return false;
        sqlite3_stmt* statement = upsert.get();
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const auto* text = std::get_if<std::string>(&value)) {
            sqlite3_bind_text(statement, 2, StringType, -1, SQLITE_STATIC);
            sqlite3_bind_text(statement, 3, text->data(), static_cast<int>(text->size()),
                              SQLITE_STATIC);
        } else {
            sqlite3_bind_text(statement, 2, IntType, -1, SQLITE_STATIC);
            sqlite3_bind_int(statement, 3, std::get<int>(value));
        }
        return Finish(statement, error);
    }

    bool Delete(const std::string& key, SqliteError& error) {
        if (!Ready(error)) return false;
        sqlite3_stmt* statement = remove.get();
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        return Finish(statement, error);
    }

    // Every row replaced by `replacement` in one transaction; on failure none of it is kept.
    bool ReplaceAll(const std::map<std::string, Value>& replacement, SqliteError& error) {
        if (!Ready(error) || !Run(db.get(), "BEGIN IMMEDIATE", error)) return false;
        bool written = Run(db.get(), "DELETE FROM prefs", error);
        for (auto it = replacement.begin(); written && it != replacement.end(); ++it)
            written = Upsert(it->first, it->second, error);
        if (written && Run(db.get(), "COMMIT", error)) return true;
        SqliteError ignored;
        if (!sqlite3_get_autocommit(db.get())) Run(db.get(), "ROLLBACK", ignored);
        return false;
    }

    // Whether the path still names the file this store opened. Another program can move it
    // away, or put a folder or another file in its place: writes would then go to a file that
    // nobody will find, and closing would remove the journal at the path, which may be the
    // newcomer's. So none are made until the path names our file again.
    bool AtItsPath(SqliteError& error) {
        struct stat now {};
        const bool ours =
            ::stat(file.c_str(), &now) == 0 && now.st_dev == device && now.st_ino == inode;
        if (ours != atItsPath) {
            atItsPath = ours;
            sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, ours ? 0 : 1, nullptr);
        }
        if (!ours) {
            error = {SQLITE_CANTOPEN,
                     file.string() + " is no longer the file this run opened (moved or replaced)",
                     ESTALE};
        }
        return ours;
    }

    explicit Database(Connection connection) : db(std::move(connection)) {}

private:
    bool PrepareStatements(SqliteError& error) {
        upsert = Prepare(db.get(),
                         "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                         "ON CONFLICT (key) DO UPDATE SET type = ?2, value = ?3",
                         error);
        remove = Prepare(db.get(), "DELETE FROM prefs WHERE key = ?1", error);
        return upsert && remove;
    }

    // The first write waits for the store's thread to have set the database up; it usually has
    // by then, since start-up does much else before the first save. When that failed (a full
    // disk), each write tries again here until it works.
    bool Ready(SqliteError& error) {
        if (!setUp) {
            if (!checkpointer->AwaitSetUp(error) && !MakeSchema(db.get(), error)) return false;
            setUp = true;
        }
        return (upsert && remove) || PrepareStatements(error);
    }

    bool Finish(sqlite3_stmt* statement, SqliteError& error) {
        int rc = sqlite3_step(statement);
        // Taken before the reset, which may touch the disk again and change the system's error.
        if (rc != SQLITE_DONE) error = ErrorOf(db.get(), rc);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (rc != SQLITE_DONE) return false;
        checkpointer->NoteWrite();
        return true;
    }

    Connection db;
    Statement upsert;
    Statement remove;
    bool setUp = false;
    std::unique_ptr<Checkpointer> checkpointer;
    fs::path file;
    dev_t device = 0;
    ino_t inode = 0;
    bool atItsPath = true;
};

SqlitePrefStore::SqlitePrefStore(const fs::path& folder) {
    if (folder.empty()) {
        Log::Error("No data folder for saves; progress is kept in memory for this run only");
        ReportSaveProblem("there is no folder for saves");
        return;
    }
    fs::path file = folder / FileName;
    SqliteError error;
    database = Database::Open(file, values, error);
    if (database) return;

    std::error_code ec;
    std::string problem = "Saves in " + file.string() + " cannot be used (" + error.message + ")";
    if (!IsDamaged(error.code) || !fs::exists(file, ec)) {
        // Every file stays as it is for a later run. What can be read is read, so that the
        // player still sees their progress, but nothing is written this run: writing what the
        // run started from would risk the saves it could not read.
        StoredValues stored;
        SqliteError readError;
        bool read = fs::is_regular_file(file, ec) && ReadOnlyValues(file, stored, readError);
        if (read) values = std::move(stored.values);
        Log::Error(problem + (read ? "; they were read, but nothing is saved this run"
                                   : "; progress is kept in memory for this run only"));
        ReportSaveProblem(ReasonForPlayer(error));
        return;
    }
    std::string moveError;
    auto aside = MoveAside(file, moveError);
    if (!aside) {
        Log::Error(problem + " and could not be moved aside (" + moveError +
                   "); progress is kept in memory for this run only");
        ReportSaveProblem(ReasonForPlayer({SQLITE_CANTOPEN, moveError, 0}));
        return;
    }
    values.clear();
    database = Database::Open(file, values, error);
    if (database) {
        Log::Error(problem + "; moved it to " + aside->string() + " and started afresh");
    } else {
        Log::Error(problem + "; moved it to " + aside->string() +
                   ", but a fresh database cannot be made either (" + error.message +
                   "); progress is kept in memory for this run only");
        ReportSaveProblem(ReasonForPlayer(error));
    }
}

SqlitePrefStore::~SqlitePrefStore() = default;

std::unique_ptr<PrefStore> SqlitePrefStore::ReadStored(const fs::path& folder) {
    auto copy = std::make_unique<MemoryPrefStore>();
    fs::path file = folder / FileName;
    std::error_code ec;
    if (folder.empty() || !fs::exists(file, ec)) return copy;
    SqliteError error;
    StoredValues stored;
    if (!ReadOnlyValues(file, stored, error)) {
        Log::Error("Saves in " + file.string() + " cannot be read (" + error.message + ")");
        return copy;
    }
    LogSkipped(stored, file);
    for (const auto& [key, value] : stored.values) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            copy->SetString(key, *text);
        } else {
            copy->SetInt(key, std::get<int>(value));
        }
    }
    return copy;
}

void SqlitePrefStore::SetThreadPause(std::function<void(ThreadMoment)> pause) {
    ThreadPause() = std::move(pause);
}

std::string SqlitePrefStore::GetString(const std::string& key, const std::string& defaultValue) {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const auto* text = std::get_if<std::string>(&it->second);
    return text ? *text : defaultValue;
}

int SqlitePrefStore::GetInt(const std::string& key, int defaultValue) {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const auto* number = std::get_if<int>(&it->second);
    return number ? *number : defaultValue;
}

void SqlitePrefStore::SetString(const std::string& key, const std::string& value) {
    Write(key, value);
}

void SqlitePrefStore::SetInt(const std::string& key, int value) {
    Write(key, value);
}

void SqlitePrefStore::Write(const std::string& key, const Value& value) {
    values[key] = value;
    if (database) Persist(key);
}

void SqlitePrefStore::Persist(const std::string& key) {
    // The key's value as it is now in memory: set, or gone.
    auto store = [&](const std::string& name, SqliteError& error) {
        auto it = values.find(name);
        return it == values.end() ? database->Delete(name, error)
                                  : database->Upsert(name, it->second, error);
    };
    SqliteError error;
    if (!database->AtItsPath(error) || !store(key, error)) {
        unsaved.insert(key);
        // One line and one notice for a run of failures, however many saves it holds.
        if (SaveProblem().empty()) {
            Log::Error("Could not save \"" + key + "\" (" + error.message +
                       "); saves are kept in memory and written once they can be");
            ReportSaveProblem(ReasonForPlayer(error));
        }
        return;
    }
    unsaved.erase(key);
    if (SaveProblem().empty()) return;
    // The disk takes writes again: what waited in memory goes to it now.
    for (auto it = unsaved.begin(); it != unsaved.end(); it = unsaved.erase(it)) {
        if (!store(*it, error)) return;
    }
    Log::Info("Saving works again");
    ReportSaveProblem("");
}

bool SqlitePrefStore::ReplaceAll(const std::map<std::string, Value>& replacement) {
    SqliteError error;
    if (!database) {
        Log::Error("The saves cannot be replaced: this run keeps them in memory only");
        return false;
    }
    if (!database->AtItsPath(error) || !database->ReplaceAll(replacement, error)) {
        Log::Error("Could not replace the saves (" + error.message + "); nothing was changed");
        return false;
    }
    values = replacement;
    unsaved.clear();
    if (!SaveProblem().empty()) {
        Log::Info("Saving works again");
        ReportSaveProblem("");
    }
    return true;
}

bool SqlitePrefStore::HasKey(const std::string& key) {
    return values.count(key) != 0;
}

void SqlitePrefStore::DeleteKey(const std::string& key) {
    values.erase(key);
    if (database) Persist(key);
}

std::vector<std::string> SqlitePrefStore::Keys() {
    std::vector<std::string> keys;
    keys.reserve(values.size());
    for (const auto& [key, value] : values) keys.push_back(key);
    return keys;
}

}  // namespace quorvel
