#pragma once

#include <cmath>

#include "engine/actions/ActionEase.h"

namespace sprout {

// Quadratic: accelerates from rest.
class EaseQuadIn : public ActionEase {
  public:
    static EaseQuadIn* create(ActionInterval* inner);
    // The curve itself.
    static float curve(float t) { return t * t; }

    EaseQuadIn* clone() const override;
    // The opposite ease around the reversed inner action; null when that has no reverse.
    ActionEase* reverse() const override;
    float ease(float progress) const override { return curve(progress); }

  protected:
    explicit EaseQuadIn(ActionInterval* inner) : ActionEase(inner) {}
};

}  // namespace sprout
