/*
 * Sets a stored position on the target, ignoring progress, so repeated updates give the same
 * result.
 */
#include "engine/actions/Place.h"

#include "engine/scene/Node.h"

namespace sprout {

Place* Place::create(const Vec2& position) {
    auto* a = new Place(position);
    a->autorelease();
    return a;
}

void Place::update(float progress) {
    if (target_) target_->setPosition(position_);
}

}  // namespace sprout
