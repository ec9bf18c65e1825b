/*
 * Collects calls under a mutex and runs them in batches by swapping two vectors, with an atomic
 * flag that lets an idle drain return without locking.
 */
#include "engine/core/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::post(std::function<void()> call) {
    std::lock_guard lock(mutex_);
    incoming_.push_back(std::move(call));
    waiting_.store(true, std::memory_order_release);
}

std::size_t MainThreadQueue::drain() {
    if (!waiting_.load(std::memory_order_acquire)) return 0;
    {
        std::lock_guard lock(mutex_);
        running_.swap(incoming_);
        waiting_.store(false, std::memory_order_relaxed);
    }
    // The lock is already released, so a call may post again without deadlock; the new call lands
    // in incoming_.
    for (auto& call : running_) call();
    const std::size_t ran = running_.size();
    running_.clear();  // keeps its capacity, so steady draining does not allocate
    return ran;
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return incoming_.size();
}

}  // namespace engine
