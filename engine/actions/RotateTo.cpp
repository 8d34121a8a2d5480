/*
 * Fixes the signed turn once, when the action starts, then adds a linear share of it to the start
 * rotation.
 */
#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace sprout {

RotateTo* RotateTo::create(float seconds, float degrees) {
    auto* a = new RotateTo(seconds, degrees);
    a->autorelease();
    return a;
}

float RotateTo::shortestTurn(float from, float to) {
    // From 350 to 10, -340 becomes 20; from 0 to 540, fmod leaves 180, which stays.
    float d = std::fmod(to - from, 360.f);
    if (d > 180.f)
        d -= 360.f;
    else if (d <= -180.f)
        d += 360.f;
    return d;
}

RotateTo* RotateTo::clone() const {
    return create(duration_, end_);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    turn_ = shortestTurn(start_, end_);
}

void RotateTo::update(float progress) {
    if (!target_) return;
    // 350 + 20 gives 370, so the last frame sets end_ itself.
    target_->setRotation(progress == 1.f ? end_ : start_ + turn_ * progress);
}

}  // namespace sprout
