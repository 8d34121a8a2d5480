/*
 * Reads the node's scale when the action starts, multiplies it by the factors to get the end
 * scale, and moves linearly between the two.
 */
#include "engine/actions/ScaleBy.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace sprout {

ScaleBy* ScaleBy::create(float seconds, float fx, float fy) {
    auto* a = new ScaleBy(seconds, fx, fy);
    a->autorelease();
    return a;
}

ScaleBy* ScaleBy::clone() const {
    return create(duration_, fx_, fy_);
}

ScaleBy* ScaleBy::reverse() const {
    if (fx_ == 0.f || fy_ == 0.f) {
        log("ScaleBy::reverse: a factor of 0 has no reverse");
        return nullptr;
    }
    // Factors 2 and 0.5 become 0.5 and 2, which undo the original up to rounding.
    return create(duration_, 1.f / fx_, 1.f / fy_);
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleBy::update(float progress) {
    if (!target_) return;
    float ex = startX_ * fx_, ey = startY_ * fy_;
    // At the end the product is set directly, free of the interpolation's rounding.
    if (progress == 1.f)
        target_->setScale(ex, ey);
    else
        target_->setScale(startX_ + (ex - startX_) * progress, startY_ + (ey - startY_) * progress);
}

}  // namespace sprout
