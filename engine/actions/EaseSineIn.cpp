/*
 * Wraps an interval action in an ease that pairs with EaseSineOut when reversed.
 */
#include "engine/actions/EaseSineIn.h"

#include "engine/actions/EaseSineOut.h"
#include "engine/base/Log.h"

namespace sprout {

// Returns null for a null action, so callers must check before use; otherwise the result is
// autoreleased and must be retained to be kept.
EaseSineIn* EaseSineIn::create(ActionInterval* inner) {
    if (!inner) {
        log("EaseSineIn::create: null action");
        return nullptr;
    }
    auto* a = new EaseSineIn(inner);
    a->autorelease();
    return a;
}

EaseSineIn* EaseSineIn::clone() const {
    return create(inner_->clone());
}

ActionEase* EaseSineIn::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseSineOut::create(r) : nullptr;
}

}  // namespace sprout
