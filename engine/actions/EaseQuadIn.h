#pragma once

#include "engine/actions/ActionEase.h"

namespace sprout {

// Quadratic: accelerates from rest.
class EaseQuadIn : public ActionEase {
  public:
    static EaseQuadIn* create(ActionInterval* inner);
    // The curve itself (the easing table's QuadIn).
    static float curve(float t) { return applyEasing(Easing::QuadIn, t); }

    EaseQuadIn* clone() const override;
    // The opposite ease around the reversed inner action; null when that has no reverse.
    ActionEase* reverse() const override;

  protected:
    explicit EaseQuadIn(ActionInterval* inner) : ActionEase(inner, Easing::QuadIn) {}
};

}  // namespace sprout
