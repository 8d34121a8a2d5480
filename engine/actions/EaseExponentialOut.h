#pragma once

#include "engine/actions/ActionEase.h"

namespace sprout {

// Starts fast, arrives very slowly.
class EaseExponentialOut : public ActionEase {
  public:
    static EaseExponentialOut* create(ActionInterval* inner);
    // The curve itself (the easing table's ExponentialOut).
    static float curve(float t) { return applyEasing(Easing::ExponentialOut, t); }

    EaseExponentialOut* clone() const override;
    // The opposite ease around the reversed inner action; null when that has no reverse.
    ActionEase* reverse() const override;

  protected:
    explicit EaseExponentialOut(ActionInterval* inner)
        : ActionEase(inner, Easing::ExponentialOut) {}
};

}  // namespace sprout
