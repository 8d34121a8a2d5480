#include "engine/actions/MoveTo.h"

#include "engine/scene/Node.h"

namespace sprout {

MoveTo* MoveTo::create(float seconds, const Vec2& position) {
    auto* a = new MoveTo(seconds, position);
    a->autorelease();
    return a;
}

MoveTo* MoveTo::clone() const {
    return create(duration_, end_);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float progress) {
    if (!target_) return;
    // The end is set exactly, not as start + (end - start).
    target_->setPosition(progress == 1.f ? end_ : start_ + (end_ - start_) * progress);
}

}  // namespace sprout
