#pragma once
// What matters for a call made from the frame is its worst time (a dropped frame), not the
// mean: these counters give the median, the 99th percentile and the slowest call in µs, and
// how many calls took longer than 4 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quorvel {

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

}  // namespace quorvel
