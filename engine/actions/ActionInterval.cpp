#include "engine/actions/ActionInterval.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace sprout {

ActionInterval* ActionInterval::reverse() const {
    log("ActionInterval::reverse: this action has no reverse");
    return nullptr;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    stepped_ = false;
}

void ActionInterval::step(float dt) {
    stepped_ = true;
    elapsed_ += std::max(0.f, dt);
    float progress = 1.f;
    if (elapsed_ + kTimeEpsilon < duration_)
        progress = static_cast<float>(std::max(0.0, elapsed_ / duration_));
    update(progress);
}

bool ActionInterval::isDone() const {
    return stepped_ && elapsed_ + kTimeEpsilon >= duration_;
}

}  // namespace sprout
