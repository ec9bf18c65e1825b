#include "engine/backend/gl/DrawScale.h"

#include <algorithm>
#include <cmath>

namespace engine::gl {

namespace {
constexpr double kStall = 0.25;   // a longer frame is a load or a pause, not the drawing's cost
constexpr double kOver = 1.2;     // a window slower than this many budgets steps down
constexpr double kCalm = 1.05;    // one within this many counts as calm
constexpr float kUp = 0.1f;       // a step up
constexpr int kLongestWait = 64;  // windows, at most, between tries
}  // namespace

void DrawScale::fix(float scale) {
    fixed_ = scale >= kFloor && scale <= 1;
    if (fixed_) scale_ = scale;
}

void DrawScale::frame(double seconds) {
    if (fixed_ || seconds > kStall || seconds <= 0) return;
    spent_ += seconds;
    if (++frames_ < kWindow) return;
    const double mean = spent_ / frames_;
    frames_ = 0, spent_ = 0;
    if (mean > budget_ * kOver) {
        // The pixels drawn go with the square of the scale: aim for the budget at once.
        const float aim = scale_ * static_cast<float>(std::sqrt(budget_ / mean));
        scale_ = std::max(kFloor, std::min(scale_ - 0.05f, aim));
        if (trying_) windowsBeforeTry_ = std::min(kLongestWait, windowsBeforeTry_ * 2);
        trying_ = false, calmWindows_ = 0;
        return;
    }
    if (mean > budget_ * kCalm || scale_ >= 1) {
        calmWindows_ = 0;
        return;
    }
    trying_ = false;  // the last step held
    if (++calmWindows_ < windowsBeforeTry_) return;
    scale_ = std::min(1.0f, scale_ + kUp);
    trying_ = true, calmWindows_ = 0;
}

}  // namespace engine::gl
