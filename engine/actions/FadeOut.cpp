/*
 * Supplies FadeTo with a fixed end of 0.
 */
#include "engine/actions/FadeOut.h"

#include "engine/actions/FadeIn.h"

namespace sprout {

FadeOut* FadeOut::create(float seconds) {
    auto* a = new FadeOut(seconds);
    a->autorelease();
    return a;
}

FadeOut* FadeOut::clone() const {
    return create(duration_);
}

// Goes to 255, even if this fade started from a lower opacity.
FadeTo* FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

}  // namespace sprout
