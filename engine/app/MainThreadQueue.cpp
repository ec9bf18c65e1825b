/*
 * Uses two vectors so that posting threads hold the lock only briefly.
 */
#include "engine/app/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::post(std::function<void()> call) {
    std::lock_guard lock(mutex_);
    incoming_.push_back(std::move(call));
}

std::size_t MainThreadQueue::drain() {
    {
        std::lock_guard lock(mutex_);
        // running_ is empty here, so the swap leaves incoming_ empty. The calls then run unlocked,
        // which lets them post without deadlock.
        running_.swap(incoming_);
    }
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
