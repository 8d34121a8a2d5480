#pragma once

#include <cmath>

#include "engine/actions/ActionEase.h"

namespace sprout {

// Winds up backwards a little, then rushes to the end.
class EaseBackIn : public ActionEase {
  public:
    static constexpr float kOvershoot = 1.70158f;

    static EaseBackIn* create(ActionInterval* inner);
    // The curve itself.
    static float curve(float t) { return t * t * ((kOvershoot + 1.f) * t - kOvershoot); }

    EaseBackIn* clone() const override;
    // The opposite ease around the reversed inner action; null when that has no reverse.
    ActionEase* reverse() const override;
    float ease(float progress) const override { return curve(progress); }

  protected:
    explicit EaseBackIn(ActionInterval* inner) : ActionEase(inner) {}
};

}  // namespace sprout
