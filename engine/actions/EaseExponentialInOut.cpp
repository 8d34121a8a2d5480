/*
 * Wraps an interval action in two mirrored exponential halves: progress 0.25 gives 0.015625 and
 * 0.75 gives 0.984375.
 */
#include "engine/actions/EaseExponentialInOut.h"

#include "engine/base/Log.h"

namespace sprout {

EaseExponentialInOut* EaseExponentialInOut::create(ActionInterval* inner) {
    if (!inner) {
        log("EaseExponentialInOut::create: null action");
        return nullptr;
    }
    auto* a = new EaseExponentialInOut(inner);
    a->autorelease();
    return a;
}

EaseExponentialInOut* EaseExponentialInOut::clone() const {
    return create(inner_->clone());
}

// Only the inner action needs reversing; the symmetric curve reads the same from either end.
ActionEase* EaseExponentialInOut::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseExponentialInOut::create(r) : nullptr;
}

}  // namespace sprout
