#pragma once

#include "engine/actions/ActionEase.h"

namespace sprout {

// Winds up, crosses, overshoots, settles.
class EaseBackInOut : public ActionEase {
  public:
    static EaseBackInOut* create(ActionInterval* inner);
    // The curve itself (the easing table's BackInOut).
    static float curve(float t) { return applyEasing(Easing::BackInOut, t); }

    EaseBackInOut* clone() const override;
    // The opposite ease around the reversed inner action; null when that has no reverse.
    ActionEase* reverse() const override;

  protected:
    explicit EaseBackInOut(ActionInterval* inner) : ActionEase(inner, Easing::BackInOut) {}
};

}  // namespace sprout
