/*
 * Wraps an interval action in two parabolas that meet at 0.5: progress 0.25 gives 0.125, 0.75
 * gives 0.875.
 */
#include "engine/actions/EaseQuadInOut.h"

#include "engine/base/Log.h"

namespace sprout {

EaseQuadInOut* EaseQuadInOut::create(ActionInterval* inner) {
    if (!inner) {
        log("EaseQuadInOut::create: null action");
        return nullptr;
    }
    auto* a = new EaseQuadInOut(inner);
    a->autorelease();
    return a;
}

EaseQuadInOut* EaseQuadInOut::clone() const {
    return create(inner_->clone());
}

// Keeps the same ease, as 1 - curve(1 - t) equals curve(t).
ActionEase* EaseQuadInOut::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseQuadInOut::create(r) : nullptr;
}

}  // namespace sprout
