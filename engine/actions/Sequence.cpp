/*
 * Plays a list of actions back to back by feeding one clock into a flat chain, and holds a
 * reference on each action because the chain does not. The chain supplies both the duration and
 * the lead action, which is read again after a start and after each step change. A frame that
 * stays inside the running step is served directly by step(); step changes and progress-driven
 * updates go through updateAt().
 */
#include "engine/actions/Sequence.h"

#include "engine/base/Log.h"

namespace sprout {

Sequence::Sequence(FiniteTimeAction* const* steps, size_t count) : ActionInterval(0.f) {
    children_.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        FiniteTimeAction* s = steps[i];
        if (!s) continue;
        s->retain();
        children_.push_back(s);
        chain_.append(s);
    }
    setDuration(static_cast<float>(chain_.getLength()));
    lead_ = chain_.lead();
}

Sequence::~Sequence() {
    for (FiniteTimeAction* c : children_)
        c->release();
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& steps) {
    return create(steps.data(), steps.size());
}

Sequence* Sequence::create(FiniteTimeAction* const* steps, size_t count) {
    auto* a = new Sequence(steps, count);
    a->autorelease();
    return a;
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(children_.size());
    for (FiniteTimeAction* c : children_)
        copies.push_back(c->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    reversed.reserve(children_.size());
    // The test comes before the decrement, so the unsigned index stops at 0 without wrapping, and
    // an empty list skips the loop.
    for (size_t i = children_.size(); i-- > 0;) {
        FiniteTimeAction* r = children_[i]->reverse();
        if (!r) {
            log("Sequence::reverse: step %zu has no reverse", i);
            return nullptr;
        }
        reversed.push_back(r);
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    // Rewinding comes first, so a step left running from an earlier run is stopped before the new
    // run begins.
    chain_.rewind();
    ActionInterval::startWithTarget(target);
    lead_ = chain_.lead();
}

void Sequence::stop() {
    chain_.stop();
    ActionInterval::stop();
}

void Sequence::step(float dt) {
    // Straight from the clock: no round trip through a progress fraction.
    const bool atEnd = advance(dt);
    // Usual case: the running step goes on.
    if (!atEnd && chain_.within(getElapsed())) {
        chain_.applyAt(target_, getElapsed());
        return;
    }
    // With atEnd set, runTo() does not compare the time with the step ends, so rounding in the
    // summed durations cannot leave the last step unfinished.
    updateAt(atEnd ? static_cast<double>(duration_) : getElapsed(), atEnd);
}

void Sequence::update(float progress) {
    updateAt(static_cast<double>(progress) * duration_, progress >= 1.f);
}

[[gnu::noinline]] void Sequence::updateAt(double time, bool atEnd) {
    chain_.runTo(*this, time, atEnd);
    lead_ = chain_.lead();
}

}  // namespace sprout
