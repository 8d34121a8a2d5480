/*
 * Takes the node's scale at the start and moves each axis linearly from there to its fixed end
 * value.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/scene/Node.h"

namespace sprout {

ScaleTo* ScaleTo::create(float seconds, float sx, float sy) {
    auto* a = new ScaleTo(seconds, sx, sy);
    a->autorelease();
    return a;
}

ScaleTo* ScaleTo::clone() const {
    return create(duration_, endX_, endY_);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float progress) {
    if (!target_) return;
    // Interpolating at 1 could miss the end values by a rounding error, so they are set as they
    // are.
    if (progress == 1.f)
        target_->setScale(endX_, endY_);
    else
        target_->setScale(startX_ + (endX_ - startX_) * progress,
                          startY_ + (endY_ - startY_) * progress);
}

}  // namespace sprout
