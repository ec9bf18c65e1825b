#pragma once

#include <functional>
#ifndef __EMSCRIPTEN__
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace sdk::sim {

// The thread an SDK raises its events on, never the main thread. The browser build has one
// thread: there the events are raised on the page's main thread, as web ad SDKs raise them, and
// still reach the game through the main-thread queue.
class SdkThread {
  public:
    SdkThread();
    ~SdkThread();
    SdkThread(const SdkThread&) = delete;
    SdkThread& operator=(const SdkThread&) = delete;

    // Runs `event` `times` times on this thread; returns once it has finished.
    void run(const std::function<void()>& event, int times);

#ifndef __EMSCRIPTEN__
  private:
    void loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const std::function<void()>* event_ = nullptr;
    int times_ = 0;
    bool stop_ = false;
    std::thread thread_;  // last: it starts with every other member ready
#endif
};

}  // namespace sdk::sim
