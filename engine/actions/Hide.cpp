/*
 * Makes the target invisible whatever the progress; the reverse is a Show, even if the node was
 * already hidden.
 */
#include "engine/actions/Hide.h"

#include "engine/actions/Show.h"
#include "engine/scene/Node.h"

namespace sprout {

Hide* Hide::create() {
    auto* a = new Hide();
    a->autorelease();
    return a;
}

ActionInstant* Hide::reverse() const {
    return Show::create();
}

void Hide::update(float progress) {
    if (target_) target_->setVisible(false);
}

}  // namespace sprout
