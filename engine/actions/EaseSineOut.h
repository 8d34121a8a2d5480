#pragma once

#include "engine/actions/ActionEase.h"

namespace sprout {

// A quarter sine wave: gentle arrival.
class EaseSineOut : public ActionEase {
  public:
    static EaseSineOut* create(ActionInterval* inner);
    // The curve itself (the easing table's SineOut).
    static float curve(float t) { return applyEasing(Easing::SineOut, t); }

    EaseSineOut* clone() const override;
    // The opposite ease around the reversed inner action; null when that has no reverse.
    ActionEase* reverse() const override;

  protected:
    explicit EaseSineOut(ActionInterval* inner) : ActionEase(inner, Easing::SineOut) {}
};

}  // namespace sprout
