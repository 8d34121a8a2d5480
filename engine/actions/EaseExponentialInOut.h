#pragma once

#include "engine/actions/ActionEase.h"

namespace sprout {

// Slow start, fast middle, slow arrival.
class EaseExponentialInOut : public ActionEase {
  public:
    static EaseExponentialInOut* create(ActionInterval* inner);
    // The curve itself (the easing table's ExponentialInOut).
    static float curve(float t) { return applyEasing(Easing::ExponentialInOut, t); }

    EaseExponentialInOut* clone() const override;
    // The opposite ease around the reversed inner action; null when that has no reverse.
    ActionEase* reverse() const override;

  protected:
    explicit EaseExponentialInOut(ActionInterval* inner)
        : ActionEase(inner, Easing::ExponentialInOut) {}
};

}  // namespace sprout
