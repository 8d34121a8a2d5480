/*
 * Sets the target visible whatever the progress value, does nothing without a target, and reverses
 * into a Hide.
 */
#include "engine/actions/Show.h"

#include "engine/actions/Hide.h"
#include "engine/scene/Node.h"

namespace sprout {

Show* Show::create() {
    auto* a = new Show();
    a->autorelease();
    return a;
}

ActionInstant* Show::reverse() const {
    return Hide::create();
}

void Show::update(float progress) {
    if (target_) target_->setVisible(true);
}

}  // namespace sprout
