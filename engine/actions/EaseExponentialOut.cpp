/*
 * Wraps an interval action in a curve whose distance to 1 halves with each tenth of progress: 0.5
 * gives 0.96875.
 */
#include "engine/actions/EaseExponentialOut.h"

#include "engine/actions/EaseExponentialIn.h"
#include "engine/base/Log.h"

namespace sprout {

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* inner) {
    if (!inner) {
        log("EaseExponentialOut::create: null action");
        return nullptr;
    }
    auto* a = new EaseExponentialOut(inner);
    a->autorelease();
    return a;
}

EaseExponentialOut* EaseExponentialOut::clone() const {
    return create(inner_->clone());
}

// Reverses both parts: the inner action runs backwards and the fast start becomes
// EaseExponentialIn's fast end.
ActionEase* EaseExponentialOut::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseExponentialIn::create(r) : nullptr;
}

}  // namespace sprout
