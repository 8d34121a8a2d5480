#pragma once

#include <cmath>

#include "engine/actions/ActionEase.h"

namespace sprout {

// Starts very slowly, ends fast.
class EaseExponentialIn : public ActionEase {
  public:
    static EaseExponentialIn* create(ActionInterval* inner);
    // The curve itself.
    static float curve(float t) { return t <= 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f)); }

    EaseExponentialIn* clone() const override;
    // The opposite ease around the reversed inner action; null when that has no reverse.
    ActionEase* reverse() const override;
    float ease(float progress) const override { return curve(progress); }

  protected:
    explicit EaseExponentialIn(ActionInterval* inner) : ActionEase(inner) {}
};

}  // namespace sprout
