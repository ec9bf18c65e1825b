#pragma once

#include <algorithm>
#include <cmath>

#include "ads/mediation/ChildrenRules.h"

namespace ads {

// Seconds before retrying a failed load: 2^min(6, attempt), worked out in double precision and
// handed to the delayed call in single precision. Only the exponent stops at 6; the attempt
// counter keeps counting.
inline float retryDelaySeconds(int attempt) {
    return static_cast<float>(std::pow(2.0, static_cast<double>(std::min(6, attempt))));
}

// Seconds to wait before the reload that follows `failuresInRow` failures: 0 (at once) below
// the children's quick-retry limit, then 2, 4, ... 64.
inline float boundedRetryDelay(int failuresInRow) {
    constexpr int quick = children_rules::kQuickRetries;
    return failuresInRow < quick ? 0.0f : retryDelaySeconds(failuresInRow - quick + 1);
}

}  // namespace ads
