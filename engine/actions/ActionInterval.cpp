/*
 * Turns accumulated frame time into the progress given to update().
 */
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
}

void ActionInterval::step(float dt) {
    // A zero duration ends here, so the division below never sees it; 0.25 s into 0.5 s gives 0.5.
    if (advance(dt))
        update(1.f);
    else
        update(static_cast<float>(std::max(0.0, elapsed_ / duration_)));
}

}  // namespace sprout
