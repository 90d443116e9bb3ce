#pragma once
// The persistent key-value preference store: strings and ints by key, with defaults.
// One store serves the process; tests install a fresh one.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/Event.h"

namespace quorvel {

class PrefStore {
public:
    using Value = std::variant<std::string, int>;

    virtual ~PrefStore() = default;

    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") = 0;
    virtual int GetInt(const std::string& key, int defaultValue = 0) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    // Every stored key, sorted; for inspecting and clearing saves.
    virtual std::vector<std::string> Keys() = 0;
    // Makes `values` everything the store holds, every other entry deleted, in one step: all of
    // it is kept, or nothing changes and the result is false (the saves cannot be written now;
    // the store has logged why). For replacing the saves with imported ones.
    virtual bool ReplaceAll(const std::map<std::string, Value>& values) = 0;

    // The stored value with its type; none for a key that is not stored. The getters tell an
    // int from a string only by their defaults: a stored string is returned whatever the
    // default is, so two different defaults show which one it is.
    std::optional<Value> Find(const std::string& key);

    // Why the latest values cannot be kept beyond this run, in words for the player ("the disk
    // is full"); empty while saving works. Values are always kept in memory for the run.
    const std::string& SaveProblem() const { return saveProblem; }
    // Raised on the main thread when SaveProblem() changes: once when saves start failing and
    // once when they work again, never once per failed save. A problem found while the store
    // was opened is there before anyone can listen: read SaveProblem() when you start.
    Event<>& SaveProblemChanged() { return saveProblemChanged; }

    // The process-wide store. Until one is installed, an in-memory store serves.
    static PrefStore& Current();
    // Installs the store that Current() returns from now on; returns the previous one.
    static std::unique_ptr<PrefStore> Install(std::unique_ptr<PrefStore> store);

protected:
    // For stores: the problem that saves have now, or "" when they work again.
    void ReportSaveProblem(const std::string& problem);

private:
    std::string saveProblem;
    Event<> saveProblemChanged;
};

// Keeps everything in memory; the store of tests and of runs without a data folder.
class MemoryPrefStore : public PrefStore {
public:
    std::string GetString(const std::string& key, const std::string& defaultValue = "") override;
    int GetInt(const std::string& key, int defaultValue = 0) override;
    void SetString(const std::string& key, const std::string& value) override;
    void SetInt(const std::string& key, int value) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    std::vector<std::string> Keys() override;
    bool ReplaceAll(const std::map<std::string, Value>& values) override;

private:
    std::map<std::string, Value> values_;
};

}  // namespace quorvel
