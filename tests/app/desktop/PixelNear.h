#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"

namespace desktop_test {

// Whether a screenshot's pixel shows the colour (its alpha left out), give or take a few steps
// a channel for blending and filtering.
inline ::testing::AssertionResult pixelNear(std::array<std::uint8_t, 4> got, engine::Color want) {
    const float w[3] = {want.r * 255, want.g * 255, want.b * 255};
    for (int i = 0; i < 3; ++i)
        if (std::abs(static_cast<float>(got[i]) - w[i]) > 12)
            return ::testing::AssertionFailure()
                   << "pixel " << +got[0] << "," << +got[1] << "," << +got[2] << " is not near "
                   << w[0] << "," << w[1] << "," << w[2];
    return ::testing::AssertionSuccess();
}

}  // namespace desktop_test
