/*
 * Wraps an interval action in a curve that doubles with each tenth of progress: 0.5 gives 0.03125,
 * 0.6 gives 0.0625.
 */
#include "engine/actions/EaseExponentialIn.h"

#include "engine/actions/EaseExponentialOut.h"
#include "engine/base/Log.h"

namespace sprout {

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* inner) {
    if (!inner) {
        log("EaseExponentialIn::create: null action");
        return nullptr;
    }
    auto* a = new EaseExponentialIn(inner);
    a->autorelease();
    return a;
}

EaseExponentialIn* EaseExponentialIn::clone() const {
    return create(inner_->clone());
}

// Tests for null before wrapping, so an irreversible inner action doesn't trigger create's log
// message.
ActionEase* EaseExponentialIn::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseExponentialOut::create(r) : nullptr;
}

}  // namespace sprout
