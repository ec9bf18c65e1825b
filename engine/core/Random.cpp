/*
 * Maps raw 64-bit generator draws onto integer and float ranges.
 */
#include "engine/core/Random.h"

namespace engine {

int Random::range(int low, int high) {
    if (high <= low) return low;
    // Subtracting in 64 bits avoids int overflow on wide ranges.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // For span 10, the top six draws would favour 0 to 5, so limit excludes them and the loop
    // draws again.
    std::uint64_t draw;
    do draw = gen_();
    while (draw >= limit);
    return static_cast<int>(low + static_cast<std::int64_t>(draw % span));
}

float Random::value() {
    // 2^24 + 1 equally spaced values from 0 to 1 inclusive.
    constexpr std::uint64_t steps = (1u << 24);
    return static_cast<float>(static_cast<double>(gen_() % (steps + 1)) / steps);
}

float Random::range(float low, float high) {
    return low + (high - low) * value();
}

}  // namespace engine
