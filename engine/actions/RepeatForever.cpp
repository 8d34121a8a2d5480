#include "engine/actions/RepeatForever.h"

#include <algorithm>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"

namespace sprout {

RepeatForever::RepeatForever(ActionInterval* action) : inner_(action) {
    inner_->retain();
    lead_ = inner_;
}

RepeatForever::~RepeatForever() {
    inner_->release();
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        log("RepeatForever::create: null action");
        return nullptr;
    }
    auto* a = new RepeatForever(action);
    a->autorelease();
    return a;
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_->clone());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? create(r) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    if (inner_->isRunning()) inner_->stop();
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_->isRunning()) inner_->stop();
    Action::stop();
}

void RepeatForever::restartInner() {
    inner_->stop();
    inner_->startWithTarget(target_);
}

void RepeatForever::step(float dt) {
    // Usual case: this step does not end the run. Nothing follows the inner step then, so it is
    // the last call (and what it does to this action needs no check here).
    if (!inner_->endsAfter(dt)) {
        inner_->step(dt);
        return;
    }
    stepAcrossEnd(dt);
}

[[gnu::noinline]] void RepeatForever::stepAcrossEnd(float dt) {
    const unsigned serial = runSerial_;
    auto stale = [&] { return !target_ || runSerial_ != serial; };
    bool wrapped = false;
    // A run that ended last frame without wrapping (see below) starts over now.
    if (inner_->isDone()) {
        restartInner();
        wrapped = true;
        if (stale()) return;
    }
    inner_->step(dt);
    if (stale() || !inner_->isDone() || wrapped) return;
    const double leftover = std::max(0.0, inner_->getElapsed() - inner_->getDuration());
    restartInner();
    if (stale()) return;
    // A zero-length run waits for the next frame; any other run gets the left-over time now.
    if (inner_->getDuration() > 0.f) inner_->step(static_cast<float>(leftover));
}

}  // namespace sprout
