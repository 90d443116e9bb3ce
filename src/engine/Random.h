#pragma once
// The one process-wide uniform random source. Unseeded (from the OS) unless a test, a bot or
// --seed seeds it, so a run can be repeated.

#include <cstdint>

namespace quorvel {

class Random {
public:
    static void Seed(uint64_t seed);
    // Uniform integer in [lo, hi); an empty range gives lo.
    static int Range(int lo, int hi);
    // Uniform float in [lo, hi], both ends included.
    static float Range(float lo, float hi);
    // Uniform float in [0, 1], both ends included.
    static float Value();
};

}  // namespace quorvel
