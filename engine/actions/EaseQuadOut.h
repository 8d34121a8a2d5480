#pragma once

#include "engine/actions/ActionEase.h"

namespace sprout {

// Quadratic: decelerates to rest.
class EaseQuadOut : public ActionEase {
  public:
    static EaseQuadOut* create(ActionInterval* inner);
    // The curve itself (the easing table's QuadOut).
    static float curve(float t) { return applyEasing(Easing::QuadOut, t); }

    EaseQuadOut* clone() const override;
    // The opposite ease around the reversed inner action; null when that has no reverse.
    ActionEase* reverse() const override;

  protected:
    explicit EaseQuadOut(ActionInterval* inner) : ActionEase(inner, Easing::QuadOut) {}
};

}  // namespace sprout
