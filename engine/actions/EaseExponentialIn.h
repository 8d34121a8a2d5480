#pragma once

#include "engine/actions/ActionEase.h"

namespace sprout {

// Starts very slowly, ends fast.
class EaseExponentialIn : public ActionEase {
  public:
    static EaseExponentialIn* create(ActionInterval* inner);
    // The curve itself (the easing table's ExponentialIn).
    static float curve(float t) { return applyEasing(Easing::ExponentialIn, t); }

    EaseExponentialIn* clone() const override;
    // The opposite ease around the reversed inner action; null when that has no reverse.
    ActionEase* reverse() const override;

  protected:
    explicit EaseExponentialIn(ActionInterval* inner) : ActionEase(inner, Easing::ExponentialIn) {}
};

}  // namespace sprout
