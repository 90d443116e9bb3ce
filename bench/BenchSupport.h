#pragma once
// What several benchmarks share: the game's real store in a folder of its own, and the latency
// counters of calls timed one by one (what matters on the frame is the worst call, a dropped
// frame, not the mean).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/desktop/SqlitePrefStore.h"
#include "progress/ProgressTesting.h"

namespace quorvel::bench {

// A SQLite store in a folder of its own on the real disk, current for its lifetime and removed
// afterwards. Its log lines are dropped.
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

// The median, the 99th percentile and the slowest of the timed calls, in µs, and how many
// took longer than 4 ms. `prefix` names the calls when a benchmark times several kinds.
inline void ReportLatencies(benchmark::State& state, std::vector<double>& micros,
                            const std::string& prefix = "") {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) { return micros[static_cast<size_t>(q * (micros.size() - 1))]; };
    state.counters[prefix + "median_us"] = at(0.5);
    state.counters[prefix + "p99_us"] = at(0.99);
    state.counters[prefix + "max_us"] = micros.back();
    state.counters[prefix + "calls_over_4ms"] =
        static_cast<double>(micros.end() - std::upper_bound(micros.begin(), micros.end(), 4000.0));
}

}  // namespace quorvel::bench
