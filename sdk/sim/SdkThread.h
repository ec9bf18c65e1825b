#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace sdk::sim {

// The thread an SDK raises its events on, never the main thread.
class SdkThread {
  public:
    SdkThread();
    ~SdkThread();
    SdkThread(const SdkThread&) = delete;
    SdkThread& operator=(const SdkThread&) = delete;

    // Runs `event` `times` times on this thread; returns once it has finished.
    void run(const std::function<void()>& event, int times);

  private:
    void loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const std::function<void()>* event_ = nullptr;
    int times_ = 0;
    bool stop_ = false;
    std::thread thread_;  // last: it starts with every other member ready
};

}  // namespace sdk::sim
