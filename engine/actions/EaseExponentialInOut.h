#pragma once

#include <cmath>

#include "engine/actions/ActionEase.h"

namespace sprout {

// Slow start, fast middle, slow arrival.
class EaseExponentialInOut : public ActionEase {
  public:
    static EaseExponentialInOut* create(ActionInterval* inner);
    // The curve itself.
    static float curve(float t) {
        if (t <= 0.f) return 0.f;
        if (t >= 1.f) return 1.f;
        if (t < 0.5f) return 0.5f * std::pow(2.f, 20.f * t - 10.f);
        return 1.f - 0.5f * std::pow(2.f, -20.f * t + 10.f);
    }

    EaseExponentialInOut* clone() const override;
    // The opposite ease around the reversed inner action; null when that has no reverse.
    ActionEase* reverse() const override;
    float ease(float progress) const override { return curve(progress); }

  protected:
    explicit EaseExponentialInOut(ActionInterval* inner) : ActionEase(inner) {}
};

}  // namespace sprout
