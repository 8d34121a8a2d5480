/*
 * Flattens actions into a table of timed steps and plays them from a single time value. append()
 * recognises the common actions and copies their numbers into the step, while others stay as calls
 * into the action object. At run time startStep() copies the current step into live_ with the
 * node's start values and a function pointer, and runTo() finishes and starts steps in order until
 * one contains the given time. The position only moves forward, so a replay needs rewind() first.
 */
#include "engine/actions/StepChain.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/actions/ActionEase.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Node.h"

namespace sprout {

// Up to four steps sit in the inline array. The fifth copies them into heap_, which then holds the
// whole table; steps() chooses by whether heap_ is empty, so the inline steps must be copied
// before the new one is pushed.
void StepChain::push(const Step& s) {
    if (heap_.empty() && count_ < kInlineSteps) {
        inline_[count_++] = s;
        return;
    }
    if (heap_.empty()) heap_.assign(inline_, inline_ + count_);
    heap_.push_back(s);
    ++count_;
}

void StepChain::append(FiniteTimeAction* a) {
    if (!a) return;
    // The exact type is tested, so a subclass of Sequence stays one Call step and keeps its own
    // behaviour.
    if (typeid(*a) == typeid(Sequence)) {
        // Its steps go in as if written here: their times are summed afresh.
        const StepChain& nested = static_cast<const Sequence*>(a)->getChain();
        const Step* in = nested.steps();
        for (unsigned i = 0; i < nested.count_; ++i) {
            Step s = in[i];
            // With length_ at 2, nested steps of 1 s and 0.5 s become 2..3 and 3..3.5. The rate,
            // kind and eases stay as copied, since they do not depend on the position.
            const double d = s.action->getDuration();
            s.begin = length_;
            s.end = length_ + d;
            length_ += d;
            push(s);
        }
        return;
    }
    Step s;
    s.action = a;
    const double d = a->getDuration();
    s.begin = length_;
    s.end = length_ + d;
    // A zero-length step gets rate 0 instead of a division by zero; runTo() finishes it with
    // progress 1.
    s.perSecond = d > 0 ? 1.0 / d : 0.0;
    length_ += d;
    // Eases around a plain action become curves on the step's progress.
    const FiniteTimeAction* leaf = a;
    uint8_t eases = 0;
    uint8_t ease[kMaxEases] = {};
    while (const auto* e = dynamic_cast<const ActionEase*>(leaf)) {
        // This is a fourth ease. The step is still of kind Call here, so the outermost ease action
        // runs the whole nest.
        if (eases == kMaxEases) {
            push(s);  // too deep: runs through its own calls
            return;
        }
        ease[eases++] = static_cast<uint8_t>(e->getEasing());
        leaf = e->getInnerAction();
    }
    // Only these exact classes: a subclass may change what they do.
    const std::type_info& type = typeid(*leaf);
    Kind kind = Kind::Call;
    if (type == typeid(DelayTime)) {
        kind = Kind::Delay;
    } else if (type == typeid(MoveTo)) {
        const auto* m = static_cast<const MoveTo*>(leaf);
        kind = Kind::MoveTo;
        s.to[0] = m->end_.x;
        s.to[1] = m->end_.y;
    } else if (type == typeid(MoveBy)) {
        const auto* m = static_cast<const MoveBy*>(leaf);
        kind = Kind::MoveBy;
        s.to[0] = m->delta_.x;
        s.to[1] = m->delta_.y;
    } else if (type == typeid(ScaleTo)) {
        const auto* m = static_cast<const ScaleTo*>(leaf);
        kind = Kind::ScaleTo;
        s.to[0] = m->endX_;
        s.to[1] = m->endY_;
    } else if (type == typeid(ScaleBy)) {
        const auto* m = static_cast<const ScaleBy*>(leaf);
        kind = Kind::ScaleBy;
        s.to[0] = m->fx_;
        s.to[1] = m->fy_;
    } else if (type == typeid(RotateTo)) {
        kind = Kind::RotateTo;
        s.to[0] = static_cast<const RotateTo*>(leaf)->end_;
    } else if (type == typeid(RotateBy)) {
        kind = Kind::RotateBy;
        s.to[0] = static_cast<const RotateBy*>(leaf)->turn_;
    } else if (type == typeid(FadeTo) || type == typeid(FadeIn) || type == typeid(FadeOut)) {
        // The cast below relies on FadeIn and FadeOut deriving from FadeTo and keeping their goal
        // in end_.
        kind = Kind::FadeTo;
        s.to[0] = static_cast<float>(static_cast<const FadeTo*>(leaf)->end_);
    }
    // A Call step keeps its ease count at 0, because it is run through the outermost ease object;
    // curving the progress here too would apply the eases twice.
    if (kind != Kind::Call) {
        s.kind = kind;
        s.eases = eases;
        std::copy(ease, ease + kMaxEases, s.ease);
    }
    push(s);
}

// Only a Call step has started an object that needs stopping. Comparing apply is enough to tell,
// since Call steps have no eases and so never get applyEased. idle() then sets the end to minus
// infinity, which keeps within() false until another step starts.
void StepChain::stop() {
    if (live_.started && live_.apply == &applyCall) live_.action->stop();
    idle();
}

void StepChain::rewind() {
    stop();
    current_ = 0;
}

// Reads the table and not live_, so it also answers for a step that has not started yet.
Action* StepChain::lead() const {
    if (current_ >= count_) return nullptr;
    const Step& s = steps()[current_];
    return s.kind == Kind::Call ? s.action : nullptr;
}

void StepChain::startStep(Node* n) {
    const Step& s = steps()[current_];
    live_.begin = s.begin;
    live_.end = s.end;
    live_.perSecond = s.perSecond;
    live_.action = s.action;
    live_.eases = s.eases;
    std::copy(s.ease, s.ease + kMaxEases, live_.ease);
    live_.to[0] = s.to[0];
    live_.to[1] = s.to[1];
    live_.started = true;
    live_.plain = s.kind != Kind::Call;
    live_.shape = nullptr;
    // The start values, read from the node as the actions' own startWithTarget would.
    switch (s.kind) {
        case Kind::Call:
            live_.apply = &applyCall;
            // live_ is already filled in at this point: the action may stop or restart the owner
            // from inside this call, and stop() then decides from live_ whether to stop the
            // action.
            s.action->startWithTarget(n);
            break;
        case Kind::Delay:
            live_.apply = &applyDelay;
            break;
        case Kind::MoveTo:
        case Kind::MoveBy:
            live_.apply = s.kind == Kind::MoveTo ? &applyMoveTo : &applyMoveBy;
            live_.from[0] = n->getPosition().x;
            live_.from[1] = n->getPosition().y;
            break;
        case Kind::ScaleTo:
        case Kind::ScaleBy:
            live_.apply = s.kind == Kind::ScaleTo ? &applyScaleTo : &applyScaleBy;
            live_.from[0] = n->getScaleX();
            live_.from[1] = n->getScaleY();
            break;
        case Kind::RotateTo:
            live_.apply = &applyRotateTo;
            live_.from[0] = n->getRotation();
            // From 350 to 10 the turn is +20: halfway the node stands at 360, and at progress 1
            // applyRotateTo() sets exactly 10.
            live_.turn = RotateTo::shortestTurn(live_.from[0], live_.to[0]);
            break;
        case Kind::RotateBy:
            live_.apply = &applyRotateBy;
            live_.from[0] = n->getRotation();
            break;
        case Kind::FadeTo:
            live_.apply = &applyFadeTo;
            live_.from[0] = static_cast<float>(n->getOpacity());
            break;
    }
    // The curves go in front and the kind's own function moves to shape, so a step without eases
    // pays nothing for them.
    if (live_.eases) {
        live_.shape = live_.apply;
        live_.apply = &applyEased;
    }
}

void StepChain::applyEased(const Live& l, Node* n, float p) {
    // Each ease passes its ends through unchanged, as the ease actions do.
    for (uint8_t i = 0; i < l.eases; ++i)
        if (p != 0.f && p != 1.f) p = applyEasing(static_cast<Easing>(l.ease[i]), p);
    l.shape(l, n, p);
}

// The same sums as the actions' own update(), so the node gets the same values.
void StepChain::applyCall(const Live& l, Node*, float p) {
    l.action->update(p);
}

void StepChain::applyDelay(const Live&, Node*, float) {}

void StepChain::applyMoveTo(const Live& l, Node* n, float p) {
    if (!n) return;
    const Vec2 start(l.from[0], l.from[1]), end(l.to[0], l.to[1]);
    // The end is taken as it is at progress 1, because start + (end - start) can round to a
    // slightly different value.
    n->setPosition(p == 1.f ? end : start + (end - start) * p);
}

void StepChain::applyMoveBy(const Live& l, Node* n, float p) {
    // Each frame is worked out from the start position, so any other move of the node during the
    // step is overwritten.
    if (n) n->setPosition(Vec2(l.from[0], l.from[1]) + Vec2(l.to[0], l.to[1]) * p);
}

void StepChain::applyScaleTo(const Live& l, Node* n, float p) {
    if (!n) return;
    if (p == 1.f)
        n->setScale(l.to[0], l.to[1]);
    else
        n->setScale(l.from[0] + (l.to[0] - l.from[0]) * p, l.from[1] + (l.to[1] - l.from[1]) * p);
}

void StepChain::applyScaleBy(const Live& l, Node* n, float p) {
    if (!n) return;
    // A start scale of 2 with factor 1.5 gives the goal 3, so progress 0.5 sets 2.5.
    const float ex = l.from[0] * l.to[0], ey = l.from[1] * l.to[1];
    if (p == 1.f)
        n->setScale(ex, ey);
    else
        n->setScale(l.from[0] + (ex - l.from[0]) * p, l.from[1] + (ey - l.from[1]) * p);
}

void StepChain::applyRotateTo(const Live& l, Node* n, float p) {
    if (n) n->setRotation(p == 1.f ? l.to[0] : l.from[0] + l.turn * p);
}

void StepChain::applyRotateBy(const Live& l, Node* n, float p) {
    if (n) n->setRotation(l.from[0] + l.to[0] * p);
}

void StepChain::applyFadeTo(const Live& l, Node* n, float p) {
    if (!n) return;
    const float v = l.from[0] + (l.to[0] - l.from[0]) * p;
    // If a curve carries the progress past 1, the value can leave 0..255. It is clamped before
    // narrowing, as 260 would otherwise wrap to 4.
    n->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)));
}

// With steps of 1 s and 0.5 s and time 1.2, the first step gets progress 1 and ends, then the
// second starts and gets (1.2 - 1) * 2 = 0.4.
void StepChain::runTo(const Action& owner, double time, bool atEnd) {
    // A restart leaves a target in place, so the target alone would not reveal it; the serial is
    // compared as well.
    const unsigned serial = owner.getRunSerial();
    // A step's callback (or a node's setter) may stop or restart the owner: then leave at once.
    auto stale = [&] { return !owner.getTarget() || owner.getRunSerial() != serial; };
    while (current_ < count_) {
        if (!live_.started) {
            startStep(owner.getTarget());
            if (stale()) return;
        }
        // This is the same test as within(), so step() and this loop agree on when a step is over.
        if (!atEnd && time + ActionInterval::kTimeEpsilon < live_.end) {
            apply(owner.getTarget(), static_cast<float>((time - live_.begin) * live_.perSecond));
            return;
        }
        // A passed step gets progress 1 even when one long frame covers it whole, so its end value
        // or callback is not lost.
        apply(owner.getTarget(), 1.f);
        // A restart has already put current_ back to 0; going on would skip the first step of the
        // new run.
        if (stale()) return;
        if (live_.apply == &applyCall) live_.action->stop();
        idle();
        ++current_;
    }
}

}  // namespace sprout
