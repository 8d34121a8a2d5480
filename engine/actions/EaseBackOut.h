#pragma once

#include <cmath>

#include "engine/actions/ActionEase.h"

namespace sprout {

// Rushes past the end a little, then settles.
class EaseBackOut : public ActionEase {
  public:
    static constexpr float kOvershoot = 1.70158f;

    static EaseBackOut* create(ActionInterval* inner);
    // The curve itself.
    static float curve(float t) {
        t -= 1.f;
        return t * t * ((kOvershoot + 1.f) * t + kOvershoot) + 1.f;
    }

    EaseBackOut* clone() const override;
    // The opposite ease around the reversed inner action; null when that has no reverse.
    ActionEase* reverse() const override;
    float ease(float progress) const override { return curve(progress); }

  protected:
    explicit EaseBackOut(ActionInterval* inner) : ActionEase(inner) {}
};

}  // namespace sprout
