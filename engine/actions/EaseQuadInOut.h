#pragma once

#include "engine/actions/ActionEase.h"

namespace sprout {

// Quadratic: accelerates, then decelerates.
class EaseQuadInOut : public ActionEase {
  public:
    static EaseQuadInOut* create(ActionInterval* inner);
    // The curve itself (the easing table's QuadInOut).
    static float curve(float t) { return applyEasing(Easing::QuadInOut, t); }

    EaseQuadInOut* clone() const override;
    // The opposite ease around the reversed inner action; null when that has no reverse.
    ActionEase* reverse() const override;

  protected:
    explicit EaseQuadInOut(ActionInterval* inner) : ActionEase(inner, Easing::QuadInOut) {}
};

}  // namespace sprout
