/*
 * Completes an action in a single step, whatever `dt` is.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/base/Log.h"

namespace sprout {

ActionInstant* ActionInstant::reverse() const {
    log("ActionInstant::reverse: this action has no reverse");
    return nullptr;
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
}

void ActionInstant::step(float dt) {
    // Set before update(), so a restart made inside update() leaves done_ cleared.
    done_ = true;
    update(1.f);
}

}  // namespace sprout
