/*
 * Wraps an interval action in a flipped parabola, so half the time covers three quarters of the
 * way.
 */
#include "engine/actions/EaseQuadOut.h"

#include "engine/actions/EaseQuadIn.h"
#include "engine/base/Log.h"

namespace sprout {

EaseQuadOut* EaseQuadOut::create(ActionInterval* inner) {
    if (!inner) {
        log("EaseQuadOut::create: null action");
        return nullptr;
    }
    auto* a = new EaseQuadOut(inner);
    a->autorelease();
    return a;
}

EaseQuadOut* EaseQuadOut::clone() const {
    return create(inner_->clone());
}

// EaseQuadIn is the time-mirrored curve: 1 - (1 - t) * (1 - t) equals t * (2 - t).
ActionEase* EaseQuadOut::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseQuadIn::create(r) : nullptr;
}

}  // namespace sprout
