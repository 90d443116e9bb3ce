#pragma once
// The game's real store for a benchmark: SQLite in a folder of its own on the real disk,
// current for the benchmark's lifetime and removed afterwards; its log lines are dropped.

#include <memory>
#include <optional>

#include "TestSupport.h"
#include "backends/desktop/SqlitePrefStore.h"
#include "engine/Log.h"
#include "progress/ProgressTesting.h"

namespace quorvel {

class BenchStore {
public:
    BenchStore() {
        Log::SetSink([](LogLevel, std::string_view) {});
        scope.emplace(std::make_unique<SqlitePrefStore>(folder.Path()));
    }
    ~BenchStore() {
        scope.reset();
        Log::SetSink({});
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;

private:
    testing::TempFolder folder;
    std::optional<testing::ScopedProgressStore> scope;
};

}  // namespace quorvel
