#pragma once

#include <cmath>

#include "engine/actions/ActionEase.h"

namespace sprout {

// Starts fast, arrives very slowly.
class EaseExponentialOut : public ActionEase {
  public:
    static EaseExponentialOut* create(ActionInterval* inner);
    // The curve itself.
    static float curve(float t) { return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t); }

    EaseExponentialOut* clone() const override;
    // The opposite ease around the reversed inner action; null when that has no reverse.
    ActionEase* reverse() const override;
    float ease(float progress) const override { return curve(progress); }

  protected:
    explicit EaseExponentialOut(ActionInterval* inner) : ActionEase(inner) {}
};

}  // namespace sprout
