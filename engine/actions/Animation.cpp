/*
 * Builds autoreleased animations; the frame-list overload sends the delay through its setter, so a
 * negative one becomes 0.
 */
#include "engine/actions/Animation.h"

namespace sprout {

Animation* Animation::create() {
    auto* a = new Animation();
    a->autorelease();
    return a;
}

Animation* Animation::create(const std::vector<std::string>& frames, float delayPerUnit,
                             unsigned loops) {
    Animation* a = create();
    a->frames_ = frames;
    a->setDelayPerUnit(delayPerUnit);
    a->loops_ = loops;
    return a;
}

}  // namespace sprout
