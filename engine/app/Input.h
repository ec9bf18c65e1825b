#pragma once

#include <functional>
#include <vector>

#include "engine/app/EventObserver.h"

namespace engine {

struct PointerEvent {
    enum class Kind { Down, Up } kind;
    float x = 0, y = 0;  // pixels, origin top left
    long pointer = 0;    // which finger (or the mouse): a release ends that pointer's press
};

// Input collected by the backend for the next frame.
class Input {
  public:
    void pointerDown(float x, float y, long pointer = 0) {
        add({PointerEvent::Kind::Down, x, y, pointer});
    }
    void pointerUp(float x, float y, long pointer = 0) {
        add({PointerEvent::Kind::Up, x, y, pointer});
    }
    void tap(float x, float y) { pointerDown(x, y), pointerUp(x, y); }
    // The back key (Escape, a phone's back button): the game decides what it does.
    void back() {
        if (observer_) observer_->back();
        ++backs_;
    }
    // Whether a back press arrived this frame that nothing drawn over the game took.
    bool backPressed() const { return backPressed_; }

    // Movement axes in [-1, 1] (x: right, z: forward), held until changed.
    void setAxes(float x, float z) {
        if (observer_) observer_->axes(x, z);
        axisX_ = x, axisZ_ = z;
    }
    float axisX() const { return axisX_; }
    float axisZ() const { return axisZ_; }

    // Something drawn over the game (an ad) may take a press first: it returns true when the
    // press at (x, y) in pixels is its own, and the game then never sees that press.
    using Interceptor = std::function<bool(float x, float y)>;
    void setInterceptor(Interceptor interceptor) { interceptor_ = std::move(interceptor); }
    // The same for the back key: true when it is taken, and the game then never sees it.
    using BackInterceptor = std::function<bool()>;
    void setBackInterceptor(BackInterceptor interceptor) {
        backInterceptor_ = std::move(interceptor);
    }

  private:
    friend class Engine;
    void add(const PointerEvent& e) {
        if (observer_) observer_->pointer(e);
        events_.push_back(e);
    }
    EventObserver* observer_ = nullptr;
    std::vector<PointerEvent> events_;
    float axisX_ = 0, axisZ_ = 0;
    int backs_ = 0;
    bool backPressed_ = false;
    Interceptor interceptor_;
    BackInterceptor backInterceptor_;
};

}  // namespace engine
