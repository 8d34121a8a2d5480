/*
 * Wraps an interval action in the rising quarter of a sine: a third of the time covers half the
 * way.
 */
#include "engine/actions/EaseSineOut.h"

#include "engine/actions/EaseSineIn.h"
#include "engine/base/Log.h"

namespace sprout {

EaseSineOut* EaseSineOut::create(ActionInterval* inner) {
    if (!inner) {
        log("EaseSineOut::create: null action");
        return nullptr;
    }
    auto* a = new EaseSineOut(inner);
    a->autorelease();
    return a;
}

EaseSineOut* EaseSineOut::clone() const {
    return create(inner_->clone());
}

// A null from the inner reverse is passed on, so callers must handle it.
ActionEase* EaseSineOut::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseSineIn::create(r) : nullptr;
}

}  // namespace sprout
