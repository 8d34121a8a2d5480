/*
 * Drives its actions from one shared time, with a state per action that goes from waiting to
 * running to finished. update() starts those waiting, passes each running one its own progress,
 * and stops it when its duration is reached.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace sprout {

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions) : ActionInterval(0.f) {
    float d = 0.f;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        a->retain();
        actions_.push_back(a);
        d = std::max(d, a->getDuration());
    }
    // Both vectors share their indices, so state_ must have one entry per kept action.
    state_.assign(actions_.size(), 0);
    setDuration(d);
}

Spawn::~Spawn() {
    for (FiniteTimeAction* a : actions_)
        a->release();
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* a = new Spawn(actions);
    a->autorelease();
    return a;
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : actions_)
        copies.push_back(a->clone());
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* a : actions_) {
        FiniteTimeAction* r = a->reverse();
        if (!r) {
            log("Spawn::reverse: an action has no reverse");
            return nullptr;
        }
        reversed.push_back(r);
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    // Only running actions need stopping: waiting ones have not begun, and update() has already
    // stopped the finished ones.
    for (size_t i = 0; i < actions_.size(); ++i)
        if (state_[i] == 1) actions_[i]->stop();
    ActionInterval::startWithTarget(target);
    std::fill(state_.begin(), state_.end(), 0);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (state_[i] == 1) actions_[i]->stop();
    std::fill(state_.begin(), state_.end(), 0);
    ActionInterval::stop();
}

void Spawn::update(float progress) {
    const unsigned serial = runSerial_;
    auto stale = [&] { return !target_ || runSerial_ != serial; };
    const bool atEnd = progress >= 1.f;
    const double time = static_cast<double>(progress) * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (state_[i] == 2) continue;
        FiniteTimeAction* a = actions_[i];
        if (state_[i] == 0) {
            // Marked before the call, so that a stop() from inside it also stops this action.
            state_[i] = 1;
            a->startWithTarget(target_);
            // The callback may have stopped or restarted the spawn, and the loop must not touch
            // the new run's states.
            if (stale()) return;
        }
        const double d = a->getDuration();
        // With durations 1 and 4, progress 0.5 is time 2: the first action finishes and the second
        // gets 2 / 4 = 0.5. Zero-length actions skip this branch and its division.
        if (!atEnd && time + kTimeEpsilon < d) {
            a->update(static_cast<float>(time / d));
            if (stale()) return;
            continue;
        }
        a->update(1.f);
        if (stale()) return;
        a->stop();
        state_[i] = 2;
    }
}

}  // namespace sprout
