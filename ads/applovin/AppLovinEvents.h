#pragma once

#include <algorithm>
#include <cmath>

namespace ads::applovin_events {

// Seconds before retrying a failed load: 2^min(6, attempt), worked out in double precision and
// handed to the delayed call in single precision. Only the exponent stops at 6; the attempt
// counter keeps counting.
inline float retryDelaySeconds(int attempt) {
    return static_cast<float>(std::pow(2.0, static_cast<double>(std::min(6, attempt))));
}

}  // namespace ads::applovin_events
