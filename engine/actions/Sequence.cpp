#include "engine/actions/Sequence.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace sprout {

Sequence::Sequence(const std::vector<FiniteTimeAction*>& steps) : ActionInterval(0.f) {
    std::vector<Step> all;
    double t = 0;
    for (FiniteTimeAction* s : steps) {
        if (!s) continue;
        s->retain();
        const double d = s->getDuration();
        all.push_back({s, t, t + d, d > 0 ? 1.0 / d : 0.0});
        t += d;
    }
    count_ = static_cast<unsigned>(all.size());
    if (count_ > kInlineSteps) {
        heap_ = std::move(all);
        steps_ = heap_.data();
    } else {
        std::copy(all.begin(), all.end(), inline_);
    }
    setDuration(static_cast<float>(t));
    lead_ = count_ > 0 ? steps_[0].action : nullptr;
}

Sequence::~Sequence() {
    for (size_t i = 0; i < count_; ++i)
        steps_[i].action->release();
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& steps) {
    auto* a = new Sequence(steps);
    a->autorelease();
    return a;
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(count_);
    for (size_t i = 0; i < count_; ++i)
        copies.push_back(steps_[i].action->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    reversed.reserve(count_);
    for (size_t i = count_; i-- > 0;) {
        FiniteTimeAction* r = steps_[i].action->reverse();
        if (!r) {
            log("Sequence::reverse: step %zu has no reverse", i);
            return nullptr;
        }
        reversed.push_back(r);
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    if (currentStarted_ && current_ < count_) steps_[current_].action->stop();
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
    lead_ = count_ > 0 ? steps_[0].action : nullptr;
}

void Sequence::stop() {
    if (currentStarted_ && current_ < count_) steps_[current_].action->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::step(float dt) {
    // Straight from the clock: no round trip through a progress fraction.
    const bool atEnd = advance(dt);
    // Usual case: the running step goes on.
    if (!atEnd && currentStarted_) {
        const Step& step = steps_[current_];
        const double time = getElapsed();
        if (time + kTimeEpsilon < step.end) {
            step.action->update(static_cast<float>((time - step.begin) * step.perSecond));
            return;
        }
    }
    updateAt(atEnd ? static_cast<double>(duration_) : getElapsed(), atEnd);
}

void Sequence::update(float progress) {
    updateAt(static_cast<double>(progress) * duration_, progress >= 1.f);
}

[[gnu::noinline]] void Sequence::updateAt(double time, bool atEnd) {
    const unsigned serial = runSerial_;
    // A step's callback may stop or restart this sequence: then leave at once.
    auto stale = [&] { return !target_ || runSerial_ != serial; };
    while (current_ < count_) {
        const Step& step = steps_[current_];
        FiniteTimeAction* s = step.action;
        if (!currentStarted_) {
            currentStarted_ = true;
            s->startWithTarget(target_);
            if (stale()) return;
        }
        if (!atEnd && time + kTimeEpsilon < step.end) {
            s->update(static_cast<float>((time - step.begin) * step.perSecond));
            return;
        }
        s->update(1.f);
        if (stale()) return;
        s->stop();
        currentStarted_ = false;
        ++current_;
        lead_ = current_ < count_ ? steps_[current_].action : nullptr;
    }
}

}  // namespace sprout
