/*
 * Wraps an interval action in a curve that overshoots 1 before settling: progress 0.5 already
 * gives about 1.088.
 */
#include "engine/actions/EaseBackOut.h"

#include "engine/actions/EaseBackIn.h"
#include "engine/base/Log.h"

namespace sprout {

EaseBackOut* EaseBackOut::create(ActionInterval* inner) {
    if (!inner) {
        log("EaseBackOut::create: null action");
        return nullptr;
    }
    auto* a = new EaseBackOut(inner);
    a->autorelease();
    return a;
}

// The inner action is cloned too, so the two eases don't drive one shared object.
EaseBackOut* EaseBackOut::clone() const {
    return create(inner_->clone());
}

ActionEase* EaseBackOut::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseBackIn::create(r) : nullptr;
}

}  // namespace sprout
