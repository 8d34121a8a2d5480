#pragma once

#include <cmath>

#include "engine/actions/ActionEase.h"

namespace sprout {

// Quadratic: accelerates, then decelerates.
class EaseQuadInOut : public ActionEase {
  public:
    static EaseQuadInOut* create(ActionInterval* inner);
    // The curve itself.
    static float curve(float t) { return t < 0.5f ? 2.f * t * t : -1.f + (4.f - 2.f * t) * t; }

    EaseQuadInOut* clone() const override;
    // The opposite ease around the reversed inner action; null when that has no reverse.
    ActionEase* reverse() const override;
    float ease(float progress) const override { return curve(progress); }

  protected:
    explicit EaseQuadInOut(ActionInterval* inner) : ActionEase(inner) {}
};

}  // namespace sprout
