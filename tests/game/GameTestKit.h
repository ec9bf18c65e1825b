#pragma once

// Frame stepping and log counting shared by the shell's and the park's tests.

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/Engine.h"

namespace gametest {

constexpr double kStep = 1.0 / 60;

// Steps `seconds` of frames at kStep, rounded to whole frames.
inline void run(engine::Engine& e, double seconds) {
    for (long i = std::lround(seconds / kStep); i > 0; --i) e.step(kStep);
}

inline int countLines(engine::Engine& e, std::string_view line) {
    const auto& lines = e.log().lines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace gametest
