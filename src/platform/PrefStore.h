#pragma once
// The persistent key-value preference store: strings and ints by key, with defaults.
// One store serves the process; tests install a fresh one.

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace quorvel {

class PrefStore {
public:
    virtual ~PrefStore() = default;

    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") = 0;
    virtual int GetInt(const std::string& key, int defaultValue = 0) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    // Every stored key, sorted; for inspecting and clearing saves.
    virtual std::vector<std::string> Keys() = 0;

    // The process-wide store. Until one is installed, an in-memory store serves.
    static PrefStore& Current();
    // Installs the store that Current() returns from now on; returns the previous one.
    static std::unique_ptr<PrefStore> Install(std::unique_ptr<PrefStore> store);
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

private:
    std::map<std::string, std::variant<std::string, int>> values_;
};

}  // namespace quorvel
