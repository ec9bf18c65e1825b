/*
 * Lends the caller's events to a worker thread and blocks the caller until they have run; in the
 * browser build they run in the caller. A set event_ means work is waiting or running, and
 * clearing it is what lets run() return.
 */
#include "sdk/sim/SdkThread.h"

namespace sdk::sim {

#ifdef __EMSCRIPTEN__

SdkThread::SdkThread() = default;
SdkThread::~SdkThread() = default;

void SdkThread::run(const std::function<void()>& event, int times) {
    for (int i = 0; i < times; ++i) event();
}

#else

SdkThread::SdkThread() : thread_([this] { loop(); }) {}

SdkThread::~SdkThread() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void SdkThread::run(const std::function<void()>& event, int times) {
    std::unique_lock lock(mutex_);
    // Borrowed, not copied: the wait below keeps the caller's function alive until loop() is done
    // with it.
    event_ = &event;
    times_ = times;
    wake_.notify_one();
    done_.wait(lock, [this] { return event_ == nullptr; });
}

void SdkThread::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || event_ != nullptr; });
        if (event_ == nullptr) return;  // stopping, with nothing left to run
        const std::function<void()>& event = *event_;
        const int times = times_;
        lock.unlock();
        for (int i = 0; i < times; ++i) event();
        lock.lock();
        event_ = nullptr;
        done_.notify_one();
    }
}

#endif

}  // namespace sdk::sim
