#include "engine/platform/Input.h"

#include "engine/platform/EventObserver.h"

namespace engine {

void Input::push(const Event& e) {
    if (observer_) observer_->input(e);
    events_.push_back(e);
}

float Input::keyAxis(SteerKey minus, SteerKey plus) const {
    auto held = [&](SteerKey k) { return keysHeld_[static_cast<int>(k)] > 0 ? 1.0f : 0.0f; };
    return held(plus) - held(minus);
}

bool Input::keysSteer() const {
    // Where the stick could not steer (paused, under an ad or a modal dialog), nor do the keys.
    return stick_.live_ && (keyAxis(SteerKey::Left, SteerKey::Right) != 0 ||
                            keyAxis(SteerKey::Down, SteerKey::Up) != 0);
}

// Keys, else the stick, else the set axes: the one place they are combined.
float Input::axisX() const {
    if (keysSteer()) return keyAxis(SteerKey::Left, SteerKey::Right);
    return stick_.held() ? stick_.axisX() : setX_;
}

float Input::axisZ() const {
    if (keysSteer()) return keyAxis(SteerKey::Down, SteerKey::Up);
    return stick_.held() ? stick_.axisZ() : setZ_;
}

}  // namespace engine
