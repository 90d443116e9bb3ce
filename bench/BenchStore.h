#pragma once
// The game's real store for a benchmark: SQLite in a folder of its own on the real disk,
// current for the benchmark's lifetime and removed afterwards; its log lines are dropped.

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/Log.h"
#include "platform/desktop/SqlitePrefStore.h"
#include "progress/ProgressTesting.h"

namespace quorvel {

class BenchStore {
public:
    BenchStore() {
        std::string pattern = std::filesystem::temp_directory_path() / "quorvel-bench-XXXXXX";
        folder = mkdtemp(pattern.data());
        Log::SetSink([](LogLevel, std::string_view) {});
        scope.emplace(std::make_unique<SqlitePrefStore>(folder));
    }
    ~BenchStore() {
        scope.reset();
        Log::SetSink({});
        std::filesystem::remove_all(folder);
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;

private:
    std::filesystem::path folder;
    std::optional<testing::ScopedProgressStore> scope;
};

}  // namespace quorvel
