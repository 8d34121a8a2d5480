/*
 * Blends opacity linearly from the value read at start to a fixed end.
 */
#include "engine/actions/FadeTo.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace sprout {

FadeTo* FadeTo::create(float seconds, uint8_t opacity) {
    auto* a = new FadeTo(seconds, opacity);
    a->autorelease();
    return a;
}

FadeTo* FadeTo::clone() const {
    return create(duration_, end_);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float progress) {
    if (!target_) return;
    float v = start_ + (float(end_) - float(start_)) * progress;
    // An overshooting ease can pass progress above 1: from 0 to 255, 1.2 gives 306, which would
    // wrap to 50 without the clamp.
    target_->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)));
}

}  // namespace sprout
