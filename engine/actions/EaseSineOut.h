#pragma once

#include <cmath>

#include "engine/actions/ActionEase.h"

namespace sprout {

// A quarter sine wave: gentle arrival.
class EaseSineOut : public ActionEase {
  public:
    static constexpr float kHalfPi = 1.57079632679489662f;

    static EaseSineOut* create(ActionInterval* inner);
    // The curve itself.
    static float curve(float t) { return std::sin(t * kHalfPi); }

    EaseSineOut* clone() const override;
    // The opposite ease around the reversed inner action; null when that has no reverse.
    ActionEase* reverse() const override;
    float ease(float progress) const override { return curve(progress); }

  protected:
    explicit EaseSineOut(ActionInterval* inner) : ActionEase(inner) {}
};

}  // namespace sprout
