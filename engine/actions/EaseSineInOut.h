#pragma once

#include <cmath>

#include "engine/actions/ActionEase.h"

namespace sprout {

// Half a cosine wave: gentle start and arrival.
class EaseSineInOut : public ActionEase {
  public:
    static constexpr float kHalfPi = 1.57079632679489662f;

    static EaseSineInOut* create(ActionInterval* inner);
    // The curve itself.
    static float curve(float t) { return 0.5f * (1.f - std::cos(t * 2.f * kHalfPi)); }

    EaseSineInOut* clone() const override;
    // The opposite ease around the reversed inner action; null when that has no reverse.
    ActionEase* reverse() const override;
    float ease(float progress) const override { return curve(progress); }

  protected:
    explicit EaseSineInOut(ActionInterval* inner) : ActionEase(inner) {}
};

}  // namespace sprout
