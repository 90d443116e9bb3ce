#pragma once
// What several benchmarks share: a SQLite store on the real disk in a folder of its own, and
// timing each call on its own, because what matters for a frame is the worst call, not the
// mean (the counters give the median, the 99th percentile and the slowest call in µs).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "platform/desktop/SqlitePrefStore.h"
#include "progress/ProgressTesting.h"

namespace quorvel {

// A store in a folder of its own on the real disk, removed afterwards.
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

private:
    std::filesystem::path folder;
    std::optional<testing::ScopedProgressStore> scope;
};

inline void ReportLatencies(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) { return micros[static_cast<size_t>(q * (micros.size() - 1))]; };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
    state.counters["calls_over_4ms"] =
        static_cast<double>(micros.end() - std::upper_bound(micros.begin(), micros.end(), 4000.0));
}

// Times `call` once per iteration, after `pause` (untimed) when it is not zero.
template <typename Call>
void TimeEachCall(benchmark::State& state, Call call, std::chrono::milliseconds pause) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        if (pause.count() > 0) {
            state.PauseTiming();
            std::this_thread::sleep_for(pause);
            state.ResumeTiming();
        }
        auto start = Clock::now();
        call();
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    ReportLatencies(state, micros);
}

}  // namespace quorvel
