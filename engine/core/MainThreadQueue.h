#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Calls handed to the main thread from any thread; the engine drains it once per frame.
class MainThreadQueue {
  public:
    void post(std::function<void()> call);

    // Runs every call posted before this drain began, in posting order. Calls posted while
    // draining wait for the next drain. Returns how many ran.
    std::size_t drain();

    std::size_t pending() const;

  private:
    mutable std::mutex mutex_;
    std::atomic<bool> waiting_ = false;  // incoming_ has calls: a frame with none takes no lock
    std::vector<std::function<void()>> incoming_;
    std::vector<std::function<void()>> running_;
};

}  // namespace engine
