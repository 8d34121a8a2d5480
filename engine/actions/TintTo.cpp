/*
 * Blends each colour channel separately, from the node's colour at the start to the end colour.
 */
#include "engine/actions/TintTo.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace sprout {

namespace {
uint8_t mix(uint8_t a, uint8_t b, float t) {
    // 200 to 100 at 0.25 gives 175; at 1 the result is exactly b.
    float v = a + (float(b) - float(a)) * t;
    // Progress beyond 1 can overshoot: 0 to 255 at 1.1 would leave the uint8_t range without the
    // clamp.
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}
}  // namespace

TintTo* TintTo::create(float seconds, const Color3B& color) {
    auto* a = new TintTo(seconds, color);
    a->autorelease();
    return a;
}

TintTo* TintTo::clone() const {
    return create(duration_, end_);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float progress) {
    if (!target_) return;
    target_->setColor({mix(start_.r, end_.r, progress), mix(start_.g, end_.g, progress),
                       mix(start_.b, end_.b, progress)});
}

}  // namespace sprout
