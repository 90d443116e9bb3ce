#pragma once
// Weighted choice: a value is drawn with a chance proportional to its weight. Weights need not
// sum to 1. A draw exactly on a boundary belongs to the lower index, and the last value takes
// whatever remains, rounding leftovers included.

#include <numeric>
#include <vector>

#include "engine/Random.h"

namespace quorvel {

class Probabilities {
public:
    // `values` and `probabilities` correspond by index and are equally long and not empty.
    template <typename T>
    static T GetRandomValue(const std::vector<T>& values, const std::vector<float>& probabilities) {
        float sum = std::accumulate(probabilities.begin(), probabilities.end(), 0.0f);
        return ValueAt(values, probabilities, Random::Range(0.0f, sum));
    }

    template <typename T>
    static std::vector<T> GetRandomValues(const std::vector<T>& values,
                                          const std::vector<float>& probabilities, int count) {
        std::vector<T> result;
        for (int i = 0; i < count; ++i) result.push_back(GetRandomValue(values, probabilities));
        return result;
    }

    // The value that a draw `r` in [0, sum of weights] selects.
    template <typename T>
    static T ValueAt(const std::vector<T>& values, const std::vector<float>& probabilities,
                     float r) {
        float running = 0.0f;
        for (size_t j = 0; j + 1 < values.size(); ++j) {
            running += probabilities[j];
            if (r <= running) return values[j];
        }
        return values.back();
    }
};

}  // namespace quorvel
