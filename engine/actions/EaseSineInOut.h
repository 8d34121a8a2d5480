#pragma once

#include "engine/actions/ActionEase.h"

namespace sprout {

// Half a cosine wave: gentle start and arrival.
class EaseSineInOut : public ActionEase {
  public:
    static EaseSineInOut* create(ActionInterval* inner);
    // The curve itself (the easing table's SineInOut).
    static float curve(float t) { return applyEasing(Easing::SineInOut, t); }

    EaseSineInOut* clone() const override;
    // The opposite ease around the reversed inner action; null when that has no reverse.
    ActionEase* reverse() const override;

  protected:
    explicit EaseSineInOut(ActionInterval* inner) : ActionEase(inner, Easing::SineInOut) {}
};

}  // namespace sprout
