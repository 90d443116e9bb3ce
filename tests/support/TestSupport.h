#pragma once
// Shared by the test programs: a temporary folder, a log recorder, a store that records which
// keys were read and written, and an audio device that records what is heard.

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/PrefStore.h"

namespace quorvel::testing {

// A window size's part of a parameterised test's name: "540x960".
inline std::string WindowName(const ::testing::TestParamInfo<Point2>& info) {
    return std::to_string(static_cast<int>(info.param.x)) + "x" +
           std::to_string(static_cast<int>(info.param.y));
}

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-test-XXXXXX");
        // mkdtemp fills in the X's inside `pattern` itself and creates the folder.
        path = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

struct LogLine {
    LogLevel level;
    std::string text;
};

class LogRecorder {
public:
    LogRecorder() {
        // The sink points at this object, so the destructor has to take it out. It installs an
        // empty sink, not the one that was there before.
        Log::SetSink([this](LogLevel level, std::string_view text) {
            lines.push_back({level, std::string(text)});
        });
    }
    ~LogRecorder() { Log::SetSink({}); }

    std::vector<std::string> Errors() const { return Of(LogLevel::Error); }
    std::vector<std::string> Infos() const { return Of(LogLevel::Info); }

private:
    // Keeps the order in which the lines were logged.
    std::vector<std::string> Of(LogLevel level) const {
        std::vector<std::string> texts;
        for (const auto& line : lines) {
            if (line.level == level) texts.push_back(line.text);
        }
        return texts;
    }
    std::vector<LogLine> lines;
};

// An in-memory store that notes every key it is asked about or given.
class RecordingPrefStore : public MemoryPrefStore {
public:
    std::string GetString(const std::string& key, const std::string& defaultValue = "") override {
        // Noted before the lookup, so a key that is missing from the store counts as read too.
        reads.insert(key);
        return MemoryPrefStore::GetString(key, defaultValue);
    }
    int GetInt(const std::string& key, int defaultValue = 0) override {
        reads.insert(key);
        return MemoryPrefStore::GetInt(key, defaultValue);
    }
    bool HasKey(const std::string& key) override {
        reads.insert(key);
        return MemoryPrefStore::HasKey(key);
    }
    void SetString(const std::string& key, const std::string& value) override {
        writes.push_back(key);
        MemoryPrefStore::SetString(key, value);
    }
    void SetInt(const std::string& key, int value) override {
        writes.push_back(key);
        MemoryPrefStore::SetInt(key, value);
    }
    void DeleteKey(const std::string& key) override {
        // A deletion counts as a write.
        writes.push_back(key);
        MemoryPrefStore::DeleteKey(key);
    }

    // Repeated reads of a key collapse into one entry, while `writes` keeps order and repeats.
    std::set<std::string> reads;
    std::vector<std::string> writes;
};

}  // namespace quorvel::testing
