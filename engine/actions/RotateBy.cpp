/*
 * Turns a node by an angle relative to the rotation read at each start.
 */
#include "engine/actions/RotateBy.h"

#include "engine/scene/Node.h"

namespace sprout {

RotateBy* RotateBy::create(float seconds, float degrees) {
    auto* a = new RotateBy(seconds, degrees);
    a->autorelease();
    return a;
}

RotateBy* RotateBy::clone() const {
    return create(duration_, turn_);
}

RotateBy* RotateBy::reverse() const {
    return create(duration_, -turn_);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float progress) {
    // The sum isn't wrapped here: starting at 300 with a turn of 90 ends at 390, which keeps the
    // direction and full turns intact.
    if (target_) target_->setRotation(start_ + turn_ * progress);
}

}  // namespace sprout
