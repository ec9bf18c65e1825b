#include "engine/time/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr std::size_t kLearnt = 31;              // frames measured to learn the interval
constexpr double kFastest = 240, kSlowest = 20;  // display rates taken, per second

}  // namespace

FramePacer::FramePacer(double interval, double longest) : interval_(interval), longest_(longest) {}

double FramePacer::next(double measured) {
    measured = std::clamp(measured, 0.0, longest_);
    if (interval_ <= 0) {
        seen_.push_back(measured);
        if (seen_.size() < kLearnt) return measured;
        // The median frame, as a whole number of frames a second.
        std::nth_element(seen_.begin(), seen_.begin() + kLearnt / 2, seen_.end());
        const double rate = std::round(1 / std::max(seen_[kLearnt / 2], 1e-6));
        interval_ = 1 / std::clamp(rate, kSlowest, kFastest);
        seen_.clear();
        seen_.shrink_to_fit();
        return measured;
    }
    carry_ += measured;
    const double most = std::max(1.0, std::floor(longest_ / interval_));
    const double intervals = std::clamp(std::round(carry_ / interval_), 1.0, most);
    // A frame shorter than its interval borrows from the next; never more than one interval.
    carry_ = std::max(carry_ - intervals * interval_, -interval_);
    return intervals * interval_;
}

}  // namespace engine
