/*
 * Wraps an interval action in a curve that first dips below 0: progress 0.5 maps to about -0.088.
 */
#include "engine/actions/EaseBackIn.h"

#include "engine/actions/EaseBackOut.h"
#include "engine/base/Log.h"

namespace sprout {

EaseBackIn* EaseBackIn::create(ActionInterval* inner) {
    if (!inner) {
        log("EaseBackIn::create: null action");
        return nullptr;
    }
    auto* a = new EaseBackIn(inner);
    a->autorelease();
    return a;
}

EaseBackIn* EaseBackIn::clone() const {
    return create(inner_->clone());
}

// EaseBackOut fits because its curve equals 1 - curve(1 - t) of this one.
ActionEase* EaseBackIn::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseBackOut::create(r) : nullptr;
}

}  // namespace sprout
