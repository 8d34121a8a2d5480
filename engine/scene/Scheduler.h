#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sprout {

using SchedulerFunc = std::function<void(float dt)>;

// Repeat count meaning "without end".
inline constexpr unsigned kRepeatForever = UINT_MAX - 1;

// Timers per target and key and per-frame updates; each update first drains the functions that
// other threads handed to the main thread (MainThreadQueue). Driven once per frame by the
// Director. Scheduling or unscheduling from
// inside a callback is safe: new entries first run on the next frame, removed ones never again.
class Scheduler {
  public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls `callback` every `interval` seconds (every frame when 0), first after `delay` (or
    // after one interval when delay is 0). `repeat` is the number of calls after the first one;
    // kRepeatForever never stops. Rescheduling an existing key updates its interval and timing.
    void schedule(SchedulerFunc callback, void* target, float interval, unsigned repeat,
                  float delay, bool paused, const std::string& key);
    void schedule(SchedulerFunc callback, void* target, float interval, bool paused,
                  const std::string& key) {
        schedule(std::move(callback), target, interval, kRepeatForever, 0.f, paused, key);
    }
    void scheduleOnce(SchedulerFunc callback, void* target, float delay, const std::string& key) {
        schedule(std::move(callback), target, 0.f, 0, delay, isTargetPaused(target), key);
    }
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // A callback every frame, lower priority first, then in order of scheduling.
    void scheduleUpdate(void* target, int priority, bool paused, SchedulerFunc callback);
    void unscheduleUpdate(void* target);

    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // Thread-safe. Runs `fn` on the main thread at the start of the next update (through
    // MainThreadQueue, which code without a director can reach directly).
    void performFunctionInMainThread(std::function<void()> fn);

    // Time scale applied to dt for everything driven by this scheduler.
    void setTimeScale(float s) { timeScale_ = s; }
    float getTimeScale() const { return timeScale_; }

    void update(float dt);

    size_t timerCount() const;

  private:
    struct Timer;
    struct UpdateEntry;
    void compact();
    void forgetPausedTarget(const void* target);

    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<UpdateEntry>> updates_;
    // Sorted; a vector so that pausing and resuming (every node that leaves or joins the stage)
    // allocate nothing once it has grown.
    std::vector<const void*> pausedTargets_;
    bool updating_ = false;
    bool needsCompact_ = false;
    float timeScale_ = 1.f;
    unsigned long long updateSerial_ = 0;
};

}  // namespace sprout
