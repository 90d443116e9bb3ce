#pragma once
// Scores and coin balances are counts: never below 0, and at the int limit they stay there
// instead of wrapping round to a negative number.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace quorvel {

// `value` + `delta`, held within 0 … INT_MAX.
inline int AddClamped(int value, int delta) {
    int64_t sum = static_cast<int64_t>(value) + delta;
    return static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max()));
}

}  // namespace quorvel
