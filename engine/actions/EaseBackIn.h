#pragma once

#include "engine/actions/ActionEase.h"

namespace sprout {

// Winds up backwards a little, then rushes to the end.
class EaseBackIn : public ActionEase {
  public:
    static EaseBackIn* create(ActionInterval* inner);
    // The curve itself (the easing table's BackIn).
    static float curve(float t) { return applyEasing(Easing::BackIn, t); }

    EaseBackIn* clone() const override;
    // The opposite ease around the reversed inner action; null when that has no reverse.
    ActionEase* reverse() const override;

  protected:
    explicit EaseBackIn(ActionInterval* inner) : ActionEase(inner, Easing::BackIn) {}
};

}  // namespace sprout
