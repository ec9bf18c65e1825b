#include "engine/time/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr std::size_t kLearnt = 31;  // frames measured to learn the interval
// The rates displays run at, per second; the measured frames pick the nearest.
constexpr double kRates[] = {30, 48, 50, 60, 72, 75, 90, 100, 120, 144, 165, 240};

}  // namespace

FramePacer::FramePacer(double interval, double longest) : interval_(interval), longest_(longest) {}

double FramePacer::next(double measured) {
    measured = std::clamp(measured, 0.0, longest_);
    if (interval_ <= 0) {
        seen_.push_back(measured);
        if (seen_.size() < kLearnt) return measured;
        // The display rate nearest to the median frame.
        std::nth_element(seen_.begin(), seen_.begin() + kLearnt / 2, seen_.end());
        const double median = seen_[kLearnt / 2];
        interval_ = 1 / kRates[0];
        for (double rate : kRates)
            if (std::abs(1 / rate - median) < std::abs(interval_ - median)) interval_ = 1 / rate;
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
