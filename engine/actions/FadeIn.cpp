/*
 * Supplies FadeTo with a fixed end of 255.
 */
#include "engine/actions/FadeIn.h"

#include "engine/actions/FadeOut.h"

namespace sprout {

FadeIn* FadeIn::create(float seconds) {
    auto* a = new FadeIn(seconds);
    a->autorelease();
    return a;
}

FadeIn* FadeIn::clone() const {
    return create(duration_);
}

// Goes to 0, not back to the opacity this fade started from.
FadeTo* FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

}  // namespace sprout
