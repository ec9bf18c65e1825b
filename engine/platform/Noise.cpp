/*
 * Computes gradient noise: a point's grid cell is hashed through a fixed shuffled table to a
 * gradient at each corner, and the four results are blended by smoothed weights. The table has 256
 * entries, so the pattern repeats every 256 units on both axes.
 */
#include "engine/platform/Noise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// A fixed shuffle of 0..255, doubled so that lookups need no wrap.
const std::array<std::uint8_t, 512>& permutation() {
    // Built on the first call from a constant seed, so the noise is the same on every run.
    static const std::array<std::uint8_t, 512> table = [] {
        std::array<std::uint8_t, 512> t{};
        std::uint32_t state = 0x9E3779B9u;
        std::array<std::uint8_t, 256> p{};
        for (int i = 0; i < 256; ++i) p[i] = static_cast<std::uint8_t>(i);
        for (int i = 255; i > 0; --i) {
            state = state * 1664525u + 1013904223u;
            // The low bits of such a generator repeat after short cycles, so the index is taken
            // from higher ones.
            std::swap(p[i], p[(state >> 8) % (i + 1)]);
        }
        for (int i = 0; i < 512; ++i) t[i] = p[i & 255];
        return t;
    }();
    return table;
}

// The slope is 0 at both ends, so neighbouring cells join without a crease; fade(0.5) is 0.5.
float fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
// The dot product of the offset from a corner with one of eight directions; it is 0 at the corner
// itself, so whole-number points give 0.5 in the end.
float grad(std::uint8_t hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

}  // namespace

float perlinNoise(float x, float y) {
    const auto& p = permutation();
    const float fx = std::floor(x), fy = std::floor(y);
    // Masking also wraps negative cells: x = -0.25 has floor -1, cell 255 and dx 0.75.
    const int xi = static_cast<int>(static_cast<std::int64_t>(fx) & 255);
    const int yi = static_cast<int>(static_cast<std::int64_t>(fy) & 255);
    const float dx = x - fx, dy = y - fy;
    const float u = fade(dx), v = fade(dy);
    // The largest index is 255 + 255 + 1 = 511, the table's last entry.
    const auto aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1];
    const auto ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];
    const float n = lerp(lerp(grad(aa, dx, dy), grad(ba, dx - 1, dy), u),
                         lerp(grad(ab, dx, dy - 1), grad(bb, dx - 1, dy - 1), u), v);
    // The gradients above keep n within [-1, 1].
    return std::clamp((n + 1) / 2, 0.0f, 1.0f);
}

}  // namespace engine
