/*
 * Offsets a node from the position read at each start, so a repeated run continues from where the
 * last ended.
 */
#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace sprout {

MoveBy* MoveBy::create(float seconds, const Vec2& delta) {
    auto* a = new MoveBy(seconds, delta);
    a->autorelease();
    return a;
}

MoveBy* MoveBy::clone() const {
    return create(duration_, delta_);
}

MoveBy* MoveBy::reverse() const {
    return create(duration_, -delta_);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float progress) {
    // Computed from the start, not the previous frame, so rounding doesn't build up.
    if (target_) target_->setPosition(start_ + delta_ * progress);
}

}  // namespace sprout
