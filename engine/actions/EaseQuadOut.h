#pragma once

#include <cmath>

#include "engine/actions/ActionEase.h"

namespace sprout {

// Quadratic: decelerates to rest.
class EaseQuadOut : public ActionEase {
  public:
    static EaseQuadOut* create(ActionInterval* inner);
    // The curve itself.
    static float curve(float t) { return t * (2.f - t); }

    EaseQuadOut* clone() const override;
    // The opposite ease around the reversed inner action; null when that has no reverse.
    ActionEase* reverse() const override;
    float ease(float progress) const override { return curve(progress); }

  protected:
    explicit EaseQuadOut(ActionInterval* inner) : ActionEase(inner) {}
};

}  // namespace sprout
