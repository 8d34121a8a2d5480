/*
 * Keeps an action's run state: a start sets both targets and raises the serial, while stop()
 * clears only target_.
 */
#include "engine/actions/Action.h"

#include "engine/base/Log.h"

namespace sprout {

Action* Action::reverse() const {
    log("Action::reverse: this action has no reverse");
    return nullptr;
}

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
    done_ = false;
    ++runSerial_;
}

void Action::stop() {
    target_ = nullptr;
}

}  // namespace sprout
