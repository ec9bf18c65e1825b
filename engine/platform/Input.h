#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/platform/TouchStick.h"

namespace engine {

class EventObserver;

// A pointer event as the GUI passes see it: pixels, origin top left.
struct PointerEvent {
    enum class Kind { Down, Up } kind;
    float x = 0, y = 0;
    long pointer = 0;
};

// The keys that steer (WASD and the arrow keys alike).
enum class SteerKey { Left, Right, Up, Down };

// Raw input as the backends and the scenario runner hand it over: pointers (fingers by their
// number, the mouse as kMouse) going down, moving and up, the steering keys and the back key.
// Every raw event enters through pointerDown, pointerMove, pointerUp, keyDown, keyUp and back,
// and waits for the next frame, where the engine routes them in the order they came
// (docs/architecture.md).
class Input {
  public:
    static constexpr long kMouse = -1;

    void pointerDown(float x, float y, long pointer = 0) {
        push({Event::Kind::PointerDown, x, y, pointer});
    }
    void pointerMove(float x, float y, long pointer = 0) {
        push({Event::Kind::PointerMove, x, y, pointer});
    }
    void pointerUp(float x, float y, long pointer = 0) {
        push({Event::Kind::PointerUp, x, y, pointer});
    }
    void keyDown(SteerKey key) { push({Event::Kind::KeyDown, 0, 0, 0, key}); }
    void keyUp(SteerKey key) { push({Event::Kind::KeyUp, 0, 0, 0, key}); }
    // The back key (Escape, a phone's back button): the game decides what it does.
    void back() { push({Event::Kind::Back}); }
    void tap(float x, float y) { pointerDown(x, y), pointerUp(x, y); }

    // Whether a back press arrived this frame that nothing drawn over the game took.
    bool backPressed() const { return backPressed_; }

    // Movement axes in [-1, 1] (x: right, z: forward): the steering keys while they steer, else
    // the touch stick while a finger holds it, else the axes set here (a scenario's walk). Keys
    // and stick steer only where the stick is there: not while paused, nor under an ad or a
    // modal dialog; a key still held then steers again once they are gone.
    void setAxes(float x, float z) { setX_ = x, setZ_ = z; }
    float axisX() const;
    float axisZ() const;
    const TouchStick& stick() const { return stick_; }

    // Something drawn over the game (an ad) may take a press first: it returns true when the
    // press at (x, y) in pixels is its own, and the game then never sees that press.
    using Interceptor = std::function<bool(float x, float y)>;
    void setInterceptor(Interceptor interceptor) { interceptor_ = std::move(interceptor); }
    // Whether it covers the whole screen now (a full-screen ad): it then takes every press, and
    // its coming up cancels the presses the game holds.
    using Cover = std::function<bool()>;
    void setCover(Cover cover) { cover_ = std::move(cover); }
    bool covered() const { return cover_ && cover_(); }
    // The same for the back key: true when it is taken, and the game then never sees it.
    using BackInterceptor = std::function<bool()>;
    void setBackInterceptor(BackInterceptor interceptor) {
        backInterceptor_ = std::move(interceptor);
    }

    // One raw event, as it came.
    struct Event {
        enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Back } kind;
        float x = 0, y = 0;
        long pointer = 0;
        SteerKey key = SteerKey::Left;
    };

  private:
    friend class InputRouter;
    friend class Engine;
    void push(const Event& e);  // the one way in: the observer sees each event here
    float keyAxis(SteerKey minus, SteerKey plus) const;
    bool keysSteer() const;

    EventObserver* observer_ = nullptr;
    std::vector<Event> events_;
    std::array<int, 4> keysHeld_{};  // by SteerKey: presses not yet released
    TouchStick stick_;
    float setX_ = 0, setZ_ = 0;
    bool backPressed_ = false;
    Interceptor interceptor_;
    Cover cover_;
    BackInterceptor backInterceptor_;
};

}  // namespace engine
