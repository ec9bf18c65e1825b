#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/Coroutine.h"

namespace engine {

class Engine;

// A resumable routine: a coroutine that pauses with `co_await nextFrame()` (until the next
// frame) or `co_await waitSeconds(s)` (s seconds of game time). Its first step runs as soon as
// it is started; the engine resumes it once per frame after the frame hooks.
class Routine {
  public:
    struct promise_type {
        Engine* engine = nullptr;
        std::int64_t resumeAfterFrame = -1;  // frame step: resume in a later frame than this
        double resumeAtTime = -1;            // wait step: resume once game time reaches this

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle release() { return std::exchange(handle_, {}); }

  private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

inline NextFrame nextFrame() {
    return {};
}
inline WaitSeconds waitSeconds(double seconds) {
    return {seconds};
}

}  // namespace engine
