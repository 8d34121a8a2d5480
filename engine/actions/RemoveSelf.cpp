/*
 * Detaches the target from its parent when updated.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace sprout {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = new RemoveSelf(cleanup);
    a->autorelease();
    return a;
}

void RemoveSelf::update(float progress) {
    // Clean-up can stop this very action, so nothing follows the call.
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

}  // namespace sprout
