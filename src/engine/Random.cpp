#include "engine/Random.h"

#include <random>

namespace quorvel {

namespace {
std::mt19937_64& Engine() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}
// 2^24 steps keep every step exactly representable in a float, and both ends reachable.
constexpr uint32_t FloatSteps = 1u << 24;
}  // namespace

void Random::Seed(uint64_t seed) {
    Engine().seed(seed);
}

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    std::uniform_int_distribution<int64_t> dist(lo, static_cast<int64_t>(hi) - 1);
    return static_cast<int>(dist(Engine()));
}

float Random::Value() {
    std::uniform_int_distribution<uint32_t> dist(0, FloatSteps);
    return static_cast<float>(dist(Engine())) / static_cast<float>(FloatSteps);
}

float Random::Range(float lo, float hi) {
    if (hi <= lo) return lo;
    return lo + (hi - lo) * Value();
}

}  // namespace quorvel
