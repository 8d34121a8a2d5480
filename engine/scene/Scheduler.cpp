/*
 * Runs per-frame updates and keyed timers from one call to update(), which drains the main-thread
 * queue, scales dt, calls the updates in priority order and then the timers. Callbacks may
 * schedule or unschedule while those loops run, so entries are held by pointer, removal during a
 * frame just marks them dead, and compact() erases them afterwards. A serial number keeps entries
 * added inside the loops from running in the same frame. Pausing is stored as a flag on the
 * entries and in a sorted list of targets, so that an entry scheduled later for a paused target
 * starts paused.
 */
#include "engine/scene/Scheduler.h"

#include "engine/base/MainThreadQueue.h"

#include <algorithm>
#include <functional>

namespace sprout {

namespace {
// Fixed 1/60 s steps do not add up exactly in floating point; a timer that is due within this
// much fires on this frame rather than the next.
constexpr double kEpsilon = 1e-6;
}  // namespace

// Identified by target and key together. While useDelay is set, elapsed counts towards delay, and
// after that towards interval. For a finite repeat, executed counts the calls made so far.
struct Scheduler::Timer {
    SchedulerFunc callback;
    void* target = nullptr;
    std::string key;
    double interval = 0;
    double delay = 0;
    double elapsed = 0;
    unsigned repeat = 0;
    unsigned executed = 0;
    bool useDelay = false;
    bool paused = false;
    bool dead = false;
    unsigned long long serial = 0;
};

struct Scheduler::UpdateEntry {
    SchedulerFunc callback;
    void* target = nullptr;
    int priority = 0;
    bool paused = false;
    bool dead = false;
    unsigned long long serial = 0;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// Looks for a live timer with the same target and key first, so such a pair has at most one.
// Negative intervals and delays become 0.
void Scheduler::schedule(SchedulerFunc callback, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    for (auto& t : timers_) {
        if (!t->dead && t->target == target && t->key == key) {
            t->interval = std::max(0.f, interval);
            t->repeat = repeat;
            t->delay = std::max(0.f, delay);
            t->useDelay = delay > 0.f;
            t->callback = std::move(callback);
            return;
        }
    }
    auto t = std::make_unique<Timer>();
    t->callback = std::move(callback);
    t->target = target;
    t->key = key;
    t->interval = std::max(0.f, interval);
    t->delay = std::max(0.f, delay);
    t->useDelay = delay > 0.f;
    t->repeat = repeat;
    t->paused = paused || isTargetPaused(target);
    // With updateSerial_ at 7, a timer added between frames gets 7 and may run in the next update,
    // whose serial is 8. One added by a callback inside that update gets 8 and is skipped until
    // serial 9.
    t->serial = updateSerial_;
    timers_.push_back(std::move(t));
}

void Scheduler::unschedule(const std::string& key, void* target) {
    for (auto& t : timers_) {
        if (!t->dead && t->target == target && t->key == key) {
            // The object has to outlive this call during a frame, because its own callback may be
            // the one running.
            t->dead = true;
            needsCompact_ = true;
        }
    }
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    for (auto& t : timers_)
        if (!t->dead && t->target == target && t->key == key) return true;
    return false;
}

// A target has at most one live update; a second call swaps in the new callback and leaves
// priority and pause state as they were.
void Scheduler::scheduleUpdate(void* target, int priority, bool paused, SchedulerFunc callback) {
    for (auto& u : updates_) {
        if (!u->dead && u->target == target) {
            u->callback = std::move(callback);
            return;
        }
    }
    auto u = std::make_unique<UpdateEntry>();
    u->callback = std::move(callback);
    u->target = target;
    u->priority = priority;
    u->paused = paused || isTargetPaused(target);
    u->serial = updateSerial_;
    // upper_bound gives the place after entries of equal priority, which keeps the order of
    // scheduling: adding 0 to priorities 0, 0, 5 gives index 2.
    auto pos = std::upper_bound(
        updates_.begin(), updates_.end(), priority,
        [](int p, const std::unique_ptr<UpdateEntry>& e) { return p < e->priority; });
    if (updating_) {
        // Inserting mid-iteration would shift indices; append and sort after the frame.
        updates_.push_back(std::move(u));
        needsCompact_ = true;
    } else {
        updates_.insert(pos, std::move(u));
    }
}

void Scheduler::unscheduleUpdate(void* target) {
    for (auto& u : updates_) {
        if (!u->dead && u->target == target) {
            u->dead = true;
            needsCompact_ = true;
        }
    }
    if (!updating_) compact();
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (auto& t : timers_)
        if (t->target == target) t->dead = true;
    for (auto& u : updates_)
        if (u->target == target) u->dead = true;
    // Without this, a new object at the same address would start out paused.
    forgetPausedTarget(target);
    needsCompact_ = true;
    if (!updating_) compact();
}

void Scheduler::unscheduleAll() {
    for (auto& t : timers_)
        t->dead = true;
    for (auto& u : updates_)
        u->dead = true;
    pausedTargets_.clear();
    needsCompact_ = true;
    if (!updating_) compact();
}

void Scheduler::pauseTarget(void* target) {
    // std::less gives a total order even for unrelated pointers; the other searches of this list
    // must use the same order.
    auto at = std::lower_bound(pausedTargets_.begin(), pausedTargets_.end(),
                               static_cast<const void*>(target), std::less<const void*>());
    if (at == pausedTargets_.end() || *at != target) pausedTargets_.insert(at, target);
    for (auto& t : timers_)
        if (t->target == target) t->paused = true;
    for (auto& u : updates_)
        if (u->target == target) u->paused = true;
}

void Scheduler::resumeTarget(void* target) {
    forgetPausedTarget(target);
    for (auto& t : timers_)
        if (t->target == target) t->paused = false;
    for (auto& u : updates_)
        if (u->target == target) u->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    return std::binary_search(pausedTargets_.begin(), pausedTargets_.end(), target,
                              std::less<const void*>());
}

void Scheduler::forgetPausedTarget(const void* target) {
    auto at = std::lower_bound(pausedTargets_.begin(), pausedTargets_.end(), target,
                               std::less<const void*>());
    if (at != pausedTargets_.end() && *at == target) pausedTargets_.erase(at);
}

void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
    MainThreadQueue::getInstance().post(std::move(fn));
}

size_t Scheduler::timerCount() const {
    size_t n = 0;
    for (auto& t : timers_)
        if (!t->dead) ++n;
    return n;
}

// Must not run inside the loops of update(): erasing would shift their indices and could destroy a
// running callback. Callers check updating_ first.
void Scheduler::compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](auto& t) { return t->dead; }),
                  timers_.end());
    updates_.erase(
        std::remove_if(updates_.begin(), updates_.end(), [](auto& u) { return u->dead; }),
        updates_.end());
    // Updates scheduled during a frame were appended; an insertion sort puts them in place
    // (stable, and without the scratch buffer a library stable sort takes).
    for (size_t i = 1; i < updates_.size(); ++i)
        for (size_t j = i; j > 0 && updates_[j - 1]->priority > updates_[j]->priority; --j)
            std::swap(updates_[j - 1], updates_[j]);
}

void Scheduler::update(float dtIn) {
    // Drained before the serial goes up and updating_ is set, so what these functions schedule can
    // run in this very frame and what they remove is erased at once.
    MainThreadQueue::getInstance().drain();
    const double dt = static_cast<double>(dtIn) * timeScale_;
    updating_ = true;
    ++updateSerial_;
    const unsigned long long serial = updateSerial_;

    // Goes by index and rereads the size on each turn, because a callback may append and move the
    // vector's storage. The entries themselves stay where they are.
    for (size_t i = 0; i < updates_.size(); ++i) {
        UpdateEntry* u = updates_[i].get();
        if (u->dead || u->paused || u->serial >= serial) continue;
        u->callback(static_cast<float>(dt));
    }

    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer* t = timers_[i].get();
        if (t->dead || t->paused || t->serial >= serial) continue;
        t->elapsed += dt;
        if (t->useDelay) {
            if (t->elapsed + kEpsilon < t->delay) continue;
            // The time past the delay counts towards the first interval: a delay of 1 s reached at
            // 1.02 s leaves 0.02 s.
            t->elapsed -= t->delay;
            t->useDelay = false;
            float fired = static_cast<float>(t->delay);
            t->callback(fired);
            t = timers_[i].get();
            if (t->dead) continue;
            // The count goes up after the call, so repeat 0 ends after one call and repeat 2 after
            // three.
            if (t->repeat != kRepeatForever && ++t->executed > t->repeat) {
                t->dead = true;
                needsCompact_ = true;
                continue;
            }
        }
        if (t->interval <= 0) {
            if (t->useDelay) continue;
            // Every frame, once per frame.
            float fired = static_cast<float>(t->elapsed);
            t->elapsed = 0;
            t->callback(fired);
            t = timers_[i].get();
            if (t->dead) continue;
            if (t->repeat != kRepeatForever && ++t->executed > t->repeat) {
                t->dead = true;
                needsCompact_ = true;
            }
            continue;
        }
        // A long frame is caught up with several calls: interval 0.5 with 1.2 s elapsed gives two
        // calls and leaves 0.2 s. The flags are tested on each turn because the callback can
        // unschedule or pause its own timer.
        while (!t->dead && !t->paused && t->elapsed + kEpsilon >= t->interval) {
            t->elapsed -= t->interval;
            // kEpsilon can let a call through slightly early, which would leave a tiny negative
            // remainder.
            if (t->elapsed < 0) t->elapsed = 0;
            t->callback(static_cast<float>(t->interval));
            t = timers_[i].get();
            if (t->dead) break;
            if (t->repeat != kRepeatForever && ++t->executed > t->repeat) {
                t->dead = true;
                needsCompact_ = true;
            }
        }
    }
    updating_ = false;
    compact();
}

}  // namespace sprout
