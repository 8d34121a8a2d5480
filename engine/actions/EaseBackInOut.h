#pragma once

#include <cmath>

#include "engine/actions/ActionEase.h"

namespace sprout {

// Winds up, crosses, overshoots, settles.
class EaseBackInOut : public ActionEase {
  public:
    static constexpr float kOvershoot = 1.70158f;

    static EaseBackInOut* create(ActionInterval* inner);
    // The curve itself.
    static float curve(float t) {
        const float s = kOvershoot * 1.525f;
        t *= 2.f;
        if (t < 1.f) return 0.5f * (t * t * ((s + 1.f) * t - s));
        t -= 2.f;
        return 0.5f * (t * t * ((s + 1.f) * t + s) + 2.f);
    }

    EaseBackInOut* clone() const override;
    // The opposite ease around the reversed inner action; null when that has no reverse.
    ActionEase* reverse() const override;
    float ease(float progress) const override { return curve(progress); }

  protected:
    explicit EaseBackInOut(ActionInterval* inner) : ActionEase(inner) {}
};

}  // namespace sprout
