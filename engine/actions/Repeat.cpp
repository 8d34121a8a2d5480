/*
 * Maps progress over the whole duration onto successive runs of one inner action. Each update
 * first finishes the runs that are due, then advances the current one; completed_ and
 * innerStarted_ carry the position between updates.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace sprout {

// Reads the action's duration before retaining it, so it must not be null; create() checks that.
Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(static_cast<float>(double(action->getDuration()) * times)),
      inner_(action),
      times_(times) {
    inner_->retain();
    lead_ = inner_;
}

Repeat::~Repeat() {
    inner_->release();
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log("Repeat::create: null action");
        return nullptr;
    }
    auto* a = new Repeat(action, times);
    a->autorelease();
    return a;
}

Repeat* Repeat::clone() const {
    return create(inner_->clone(), times_);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    return r ? create(r, times_) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    // A run left half done is stopped before the new target is set.
    if (innerStarted_) inner_->stop();
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerStarted_ = false;
}

void Repeat::stop() {
    if (innerStarted_) inner_->stop();
    innerStarted_ = false;
    ActionInterval::stop();
}

void Repeat::update(float progress) {
    const unsigned serial = runSerial_;
    // Inner calls may stop or restart this action; the rest of this update must then not touch the
    // new state.
    auto stale = [&] { return !target_ || runSerial_ != serial; };
    const double d = inner_->getDuration();
    const double time = static_cast<double>(progress) * duration_;
    unsigned due = times_;  // runs that have ended by `time`
    if (progress < 1.f && d > 0) {
        // With d = 0.5, 3 times and progress 0.8, time is 1.2: two runs are due and the third gets
        // 0.4. The epsilon counts a run that rounding leaves just short of its end.
        double runs = std::floor((std::max(0.0, time) + kTimeEpsilon) / d);
        due = static_cast<unsigned>(std::min<double>(runs, times_));
    }
    while (completed_ < due) {
        if (!innerStarted_) {
            innerStarted_ = true;
            inner_->startWithTarget(target_);
            if (stale()) return;
        }
        inner_->update(1.f);
        if (stale()) return;
        inner_->stop();
        innerStarted_ = false;
        ++completed_;
    }
    // Zero-length runs have all completed by here, so the division below never has d = 0.
    if (completed_ >= times_) return;
    if (!innerStarted_) {
        innerStarted_ = true;
        inner_->startWithTarget(target_);
        if (stale()) return;
    }
    inner_->update(static_cast<float>((time - completed_ * d) / d));
}

}  // namespace sprout
