/*
 * Builds autoreleased waits whose duration is the one value a clone carries over.
 */
#include "engine/actions/DelayTime.h"

namespace sprout {

DelayTime* DelayTime::create(float seconds) {
    auto* a = new DelayTime(seconds);
    a->autorelease();
    return a;
}

DelayTime* DelayTime::clone() const {
    return create(duration_);
}

}  // namespace sprout
