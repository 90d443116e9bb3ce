#pragma once
// The preference store on disk: one SQLite database in the data folder. Every value is also held
// in memory, so reads never touch the disk and a write that the disk refuses still holds for the
// run; it is written with the first set that the disk takes again. So is a write made while the
// file's path no longer names the file the store opened (another program moved it, or put a
// folder or another file in its place): nothing is written at the path until the file is back. Each
// set is its own committed transaction before it returns; the journal is copied into the database
// by the store's own thread while writes pause, so no frame waits for it.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/PrefStore.h"

namespace quorvel {

class SqlitePrefStore : public PrefStore {
public:
    static constexpr const char* FileName = "prefs.sqlite3";

    // Opens `folder`/prefs.sqlite3, creating it when missing. A file that SQLite finds is not a
    // database or is corrupt (or holds another program's table) is renamed aside
    // (prefs.sqlite3.unreadable-<UTC time>) and a fresh one made. Any other failure (no
    // permission, too few file descriptors, a full disk) leaves every file as it is: values
    // then live in memory for the run, read from the file if it can be read, and
    // SaveProblem() says why. Either way one error is logged, and nothing throws.
    explicit SqlitePrefStore(const std::filesystem::path& folder);
    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    std::string GetString(const std::string& key, const std::string& defaultValue = "") override;
    int GetInt(const std::string& key, int defaultValue = 0) override;
    void SetString(const std::string& key, const std::string& value) override;
    void SetInt(const std::string& key, int value) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    std::vector<std::string> Keys() override;
    bool ReplaceAll(const std::map<std::string, Value>& replacement) override;

    // The values stored in `folder`, read without changing or making any file, as a store in
    // memory: for looking at the saves, also while the game runs on them. Without saves it is
    // empty; saves that cannot be read give an empty store and one error.
    static std::unique_ptr<PrefStore> ReadStored(const std::filesystem::path& folder);

    // False when no database could be used and values are kept in memory only.
    bool IsPersistent() const { return database != nullptr; }

    // For tests of the store's thread: the moments at which that thread calls a test's pause,
    // which may hold it there.
    enum class ThreadMoment {
        // Before a round copies the journal into the database: while held here, what the frame
        // saves stays in the journal.
        Copy,
        // After the thread has let go of its hold on the journal and before it starts the
        // journal over, the one moment in which a save from the frame could start it over
        // itself.
        JournalRestart,
    };
    // Set it before a store is made and clear it after that store is gone.
    static void SetThreadPause(std::function<void(ThreadMoment)> pause);

private:
    class Database;

    void Write(const std::string& key, const Value& value);
    // Writes the key's value (or its absence) to the database. A failure keeps it waiting and
    // starts a run of failures; the next write that works ends it and writes what waited.
    void Persist(const std::string& key);

    std::map<std::string, Value> values;
    std::set<std::string> unsaved;  // keys whose latest change is in memory only
    std::unique_ptr<Database> database;
};

}  // namespace quorvel
