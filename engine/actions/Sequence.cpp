#include "engine/actions/Sequence.h"

#include "engine/base/Log.h"

namespace sprout {

Sequence::Sequence(const std::vector<FiniteTimeAction*>& steps) : ActionInterval(0.f) {
    double t = 0;
    for (FiniteTimeAction* s : steps) {
        if (!s) continue;
        s->retain();
        steps_.push_back(s);
        t += s->getDuration();
        ends_.push_back(t);
    }
    setDuration(static_cast<float>(t));
}

Sequence::~Sequence() {
    for (FiniteTimeAction* s : steps_)
        s->release();
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& steps) {
    auto* a = new Sequence(steps);
    a->autorelease();
    return a;
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(steps_.size());
    for (FiniteTimeAction* s : steps_)
        copies.push_back(s->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    reversed.reserve(steps_.size());
    for (size_t i = steps_.size(); i-- > 0;) {
        FiniteTimeAction* r = steps_[i]->reverse();
        if (!r) {
            log("Sequence::reverse: step %zu has no reverse", i);
            return nullptr;
        }
        reversed.push_back(r);
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    if (currentStarted_ && current_ < steps_.size()) steps_[current_]->stop();
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (currentStarted_ && current_ < steps_.size()) steps_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float progress) {
    const unsigned serial = runSerial_;
    // A step's callback may stop or restart this sequence: then leave at once.
    auto stale = [&] { return !target_ || runSerial_ != serial; };
    const bool atEnd = progress >= 1.f;
    const double time = static_cast<double>(progress) * duration_;
    while (current_ < steps_.size()) {
        FiniteTimeAction* s = steps_[current_];
        if (!currentStarted_) {
            currentStarted_ = true;
            s->startWithTarget(target_);
            if (stale()) return;
        }
        const double end = ends_[current_];
        if (!atEnd && time + kTimeEpsilon < end) {
            const double d = s->getDuration();
            const double begin = end - d;
            s->update(static_cast<float>((time - begin) / d));
            return;
        }
        s->update(1.f);
        if (stale()) return;
        s->stop();
        currentStarted_ = false;
        ++current_;
    }
}

}  // namespace sprout
