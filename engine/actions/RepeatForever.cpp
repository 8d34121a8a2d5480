#include "engine/actions/RepeatForever.h"

#include <algorithm>
#include <typeinfo>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"

namespace sprout {

RepeatForever::RepeatForever(ActionInterval* action) : inner_(action) {
    inner_->retain();
    lead_ = inner_;
    if (typeid(*inner_) == typeid(Sequence)) {
        // The chain's actions stay alive through the sequence, which this action retains.
        const auto* s = static_cast<const Sequence*>(inner_);
        chain_ = s->getChain();
        length_ = s->getDuration();
        flatLoop_ = true;
        lead_ = chain_.lead();
    }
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
    if (flatLoop_) {
        chain_.rewind();
        Action::startWithTarget(target);
        elapsed_ = 0;
        runDone_ = false;
        lead_ = chain_.lead();
        return;
    }
    if (inner_->isRunning()) inner_->stop();
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (flatLoop_)
        chain_.stop();
    else if (inner_->isRunning())
        inner_->stop();
    Action::stop();
}

bool RepeatForever::runDone() const {
    return flatLoop_ ? runDone_ : inner_->isDone();
}

void RepeatForever::restartRun() {
    if (flatLoop_) {
        chain_.rewind();
        elapsed_ = 0;
        runDone_ = false;
        lead_ = chain_.lead();
        return;
    }
    inner_->stop();
    inner_->startWithTarget(target_);
}

// One step of the run, as the sequence's own step() does it.
void RepeatForever::stepRun(float dt) {
    if (!flatLoop_) {
        inner_->step(dt);
        return;
    }
    if (dt > 0.f) elapsed_ += dt;
    runDone_ = elapsed_ + ActionInterval::kTimeEpsilon >= length_;
    if (!runDone_ && chain_.within(elapsed_)) {
        chain_.applyAt(target_, elapsed_);
        return;
    }
    chain_.runTo(*this, runDone_ ? static_cast<double>(length_) : elapsed_, runDone_);
    lead_ = chain_.lead();
}

double RepeatForever::runElapsed() const {
    return flatLoop_ ? elapsed_ : inner_->getElapsed();
}

float RepeatForever::runLength() const {
    return flatLoop_ ? static_cast<float>(length_) : inner_->getDuration();
}

void RepeatForever::step(float dt) {
    // Usual case: this step does not end the run. Nothing follows the inner step then, so it is
    // the last call (and what it does to this action needs no check here).
    if (flatLoop_) {
        stepFlat(dt, dt > 0.f ? static_cast<double>(dt) : 0.0);
        return;
    }
    if (!inner_->endsAfter(dt)) {
        inner_->step(dt);
        return;
    }
    stepAcrossEnd(dt);
}

[[gnu::noinline]] void RepeatForever::runWithin(double time) {
    chain_.runTo(*this, time, false);
    lead_ = chain_.lead();
}

[[gnu::noinline]] void RepeatForever::stepAcrossEnd(float dt) {
    const unsigned serial = runSerial_;
    auto stale = [&] { return !target_ || runSerial_ != serial; };
    bool wrapped = false;
    // A run that ended last frame without wrapping (see below) starts over now.
    if (runDone()) {
        restartRun();
        wrapped = true;
        if (stale()) return;
    }
    stepRun(dt);
    if (stale() || !runDone() || wrapped) return;
    const double leftover = std::max(0.0, runElapsed() - runLength());
    restartRun();
    if (stale()) return;
    // A zero-length run waits for the next frame; any other run gets the left-over time now.
    if (runLength() > 0.f) stepRun(static_cast<float>(leftover));
}

}  // namespace sprout
