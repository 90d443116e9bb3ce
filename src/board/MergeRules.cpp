/*
 * Fills one rule set per mode. Each constructor starts from the struct's defaults and writes only
 * what differs, so a field it leaves alone keeps its default. The number and colour rules are
 * stored as callables that run later, and a mode's group size is captured by value because the
 * constructor has returned by then.
 */
#include "board/MergeRules.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace quorvel {

namespace {
// Numbers on the boards are positive; a broken saved number must not reach log2(0).
int RoundedLog2(int number) {
    if (number <= 0) return 0;
    // Rounding also gives a whole index to numbers that are not powers of two: 6 has a log2 of
    // about 2.58 and gets 3.
    return RoundToInt(static_cast<float>(std::log2(static_cast<double>(number))));
}
}  // namespace

int MergeRules::NearestPowerOfTwo(int n) {
    int lower = 1;
    while (lower <= n / 2) lower *= 2;
    // The loop has left the largest power of two not above n. For 12 that is 8 against 16, a tie
    // that goes to 16; for 5 it is 4 against 8, and 4 wins.
    const int upper = lower * 2;
    return n - lower < upper - n ? lower : upper;
}

MergeRules MergeRules::PathMerge(int bricksToMerge) {
    MergeRules rules;
    rules.threshold = bricksToMerge;
    rules.newNumber = [bricksToMerge](int number, int) { return number * bricksToMerge; };
    rules.colorIndex = RoundedLog2;
    return rules;
}

MergeRules MergeRules::TapMerge() {
    MergeRules rules;
    rules.threshold = 2;
    rules.newNumber = [](int number, int) { return number + 1; };
    rules.colorIndex = [](int number) { return number - 1; };
    rules.settling = Settling::Gravity;
    return rules;
}

MergeRules MergeRules::FallingBricks() {
    MergeRules rules;
    rules.threshold = 2;
    rules.newNumber = [](int number, int areaSize) {
        // Multiplied in 64 bits so the cap sees the true product: 2^29 with a group of 5 gives
        // 2^31, which is cut to 2^30.
        const long long grown = static_cast<long long>(number) * NearestPowerOfTwo(areaSize);
        return static_cast<int>(std::min<long long>(grown, MaxFallingNumber));
    };
    rules.colorIndex = [](int number) {
        if (number <= 0) return 0;
        return RoundToInt(static_cast<float>(std::log2(static_cast<double>(number)) - 1.0));
    };
    rules.raiseSeed = false;
    rules.settling = Settling::Gravity;
    rules.landingSfxOnFirstLanding = true;
    rules.chaining = Chaining::Always;
    return rules;
}

MergeRules MergeRules::Dice(int bricksToMerge, AfterUpgrade overMaximumCheck) {
    MergeRules rules;
    rules.threshold = bricksToMerge;
    rules.newNumber = [](int number, int) { return number + 1; };
    rules.colorIndex = [](int number) { return number - 1; };
    rules.afterUpgrade = std::move(overMaximumCheck);
    return rules;
}

}  // namespace quorvel
