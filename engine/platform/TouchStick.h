#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace engine {

// The on-screen stick for touch screens, at the bottom left. A finger that lands on its base
// steers until it lifts. The engine's input routing drives it; a renderer only draws it.
class TouchStick {
  public:
    // Drawn only where it can steer, once the screen has been touched.
    bool shown() const { return live_ && touched_; }
    bool held() const { return finger_.has_value(); }
    // The base, in pixels of the engine's screen.
    float centerX() const { return cx_; }
    float centerY() const { return cy_; }
    float radius() const { return radius_; }
    float axisX() const { return axisX_; }
    float axisZ() const { return axisZ_; }  // forward is up the screen

    // The square around the base, in pixels, at a screen's size. Its foot stays above
    // kFoot of the height: a banner's band at the bottom (its top at 0.9) and the clearance a
    // control keeps from it lie below, so a finger on the base never lands on an ad.
    static Rect baseArea(float screenWidth, float screenHeight);
    static constexpr float kFoot = 0.8f;

  private:
    friend class InputRouter;
    friend class Input;  // the keys steer where it is live
    void layout(float screenWidth, float screenHeight);
    bool onBase(float x, float y) const;
    void take(long finger, float x, float y);
    void move(float x, float y);
    void letGo();

    bool touched_ = false;  // a finger has touched the screen
    bool live_ = false;     // it can steer now
    std::optional<long> finger_;
    float cx_ = 0, cy_ = 0, radius_ = 1;
    float axisX_ = 0, axisZ_ = 0;
};

}  // namespace engine
