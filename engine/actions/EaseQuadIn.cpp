/*
 * Wraps an interval action in a squared curve, so half the time covers a quarter of the way.
 */
#include "engine/actions/EaseQuadIn.h"

#include "engine/actions/EaseQuadOut.h"
#include "engine/base/Log.h"

namespace sprout {

EaseQuadIn* EaseQuadIn::create(ActionInterval* inner) {
    if (!inner) {
        log("EaseQuadIn::create: null action");
        return nullptr;
    }
    auto* a = new EaseQuadIn(inner);
    a->autorelease();
    return a;
}

// Clones the inner action as well, because its running state can't serve two eases.
EaseQuadIn* EaseQuadIn::clone() const {
    return create(inner_->clone());
}

ActionEase* EaseQuadIn::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseQuadOut::create(r) : nullptr;
}

}  // namespace sprout
