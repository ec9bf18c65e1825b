#pragma once

#include <cstdint>

namespace engine {

// Frame time and game time. The frame time of a frame is fixed when the frame begins, so a
// time scale written during a frame takes effect from the next one.
class Clock {
  public:
    float frameSeconds() const { return delta_; }  // scaled
    float unscaledFrameSeconds() const { return unscaledDelta_; }
    double time() const { return time_; }  // game time: sum of scaled deltas
    double unscaledTime() const { return unscaledTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    std::int64_t frame() const { return frame_; }

    void advance(double unscaledSeconds) {
        ++frame_;
        unscaledDelta_ = static_cast<float>(unscaledSeconds);
        delta_ = static_cast<float>(unscaledSeconds * timeScale_);
        unscaledTime_ += unscaledSeconds;
        time_ += unscaledSeconds * timeScale_;
    }

  private:
    float delta_ = 0, unscaledDelta_ = 0;
    double time_ = 0, unscaledTime_ = 0;
    float timeScale_ = 1;
    std::int64_t frame_ = 0;
};

}  // namespace engine
