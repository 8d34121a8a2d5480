/*
 * Wraps an interval action in a curve that leaves 0..1 on both sides: 0.25 gives about -0.1, 0.75
 * about 1.1.
 */
#include "engine/actions/EaseBackInOut.h"

#include "engine/base/Log.h"

namespace sprout {

EaseBackInOut* EaseBackInOut::create(ActionInterval* inner) {
    if (!inner) {
        log("EaseBackInOut::create: null action");
        return nullptr;
    }
    auto* a = new EaseBackInOut(inner);
    a->autorelease();
    return a;
}

EaseBackInOut* EaseBackInOut::clone() const {
    return create(inner_->clone());
}

// Reverses to its own type, since the curve is symmetric about (0.5, 0.5).
ActionEase* EaseBackInOut::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseBackInOut::create(r) : nullptr;
}

}  // namespace sprout
