/*
 * Collects posted functions under a lock, then swaps them out and runs them unlocked, so a running
 * function can post again without deadlock.
 */
#include "engine/base/MainThreadQueue.h"

namespace sprout {

MainThreadQueue& MainThreadQueue::getInstance() {
    // Never freed: worker threads may still post while the process ends.
    static auto* instance = new MainThreadQueue();
    return *instance;
}

void MainThreadQueue::post(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(fn));
}

void MainThreadQueue::drain() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (queue_.empty()) return;
        running_.swap(queue_);
    }
    for (auto& fn : running_)
        fn();
    // Destroys the functions with their captures but keeps the capacity, which the next swap gives
    // to queue_.
    running_.clear();
}

size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

}  // namespace sprout
