#pragma once

#include <algorithm>
#include <cmath>

namespace ads {

// Seconds before retrying a failed load: 2^min(6, attempt), worked out in double precision and
// handed to the delayed call in single precision. Only the exponent stops at 6; the attempt
// counter keeps counting.
inline float retryDelaySeconds(int attempt) {
    return static_cast<float>(std::pow(2.0, static_cast<double>(std::min(6, attempt))));
}

// With children, a network that reloads at once after a failure stops doing so at this many
// failures in a row, and from then on waits as above (2, 4, ... 64 s).
inline constexpr int kQuickRetries = 5;

// Seconds to wait before the reload that follows `failuresInRow` failures: 0 (at once) below
// kQuickRetries, then 2, 4, ... 64.
inline float boundedRetryDelay(int failuresInRow) {
    return failuresInRow < kQuickRetries ? 0.0f
                                         : retryDelaySeconds(failuresInRow - kQuickRetries + 1);
}

}  // namespace ads
