/*
 * Wraps an interval action in a half cosine: progress 0.25 gives about 0.146 and 0.75 about 0.854.
 */
#include "engine/actions/EaseSineInOut.h"

#include "engine/base/Log.h"

namespace sprout {

EaseSineInOut* EaseSineInOut::create(ActionInterval* inner) {
    if (!inner) {
        log("EaseSineInOut::create: null action");
        return nullptr;
    }
    auto* a = new EaseSineInOut(inner);
    a->autorelease();
    return a;
}

EaseSineInOut* EaseSineInOut::clone() const {
    return create(inner_->clone());
}

// The curve is its own mirror image, so no separate opposite class is involved.
ActionEase* EaseSineInOut::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseSineInOut::create(r) : nullptr;
}

}  // namespace sprout
