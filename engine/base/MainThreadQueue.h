#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace sprout {

// Functions that other threads (HTTP transfers, the audio mixer, the Java side) hand to the main
// thread. post() is thread-safe; the frame loop drains the queue once per frame, before
// anything else of the frame runs, in the order the functions came. A function posted while the
// queue drains runs in the next frame.
class MainThreadQueue {
  public:
    static MainThreadQueue& getInstance();

    void post(std::function<void()> fn);
    // Runs what was posted before this call (main thread only).
    void drain();
    size_t pending() const;

  private:
    MainThreadQueue() = default;

    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
    std::vector<std::function<void()>> running_;
};

}  // namespace sprout
