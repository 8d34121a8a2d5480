#pragma once

#include "engine/actions/ActionEase.h"

namespace sprout {

// A quarter sine wave: gentle start.
class EaseSineIn : public ActionEase {
  public:
    static EaseSineIn* create(ActionInterval* inner);
    // The curve itself (the easing table's SineIn).
    static float curve(float t) { return applyEasing(Easing::SineIn, t); }

    EaseSineIn* clone() const override;
    // The opposite ease around the reversed inner action; null when that has no reverse.
    ActionEase* reverse() const override;

  protected:
    explicit EaseSineIn(ActionInterval* inner) : ActionEase(inner, Easing::SineIn) {}
};

}  // namespace sprout
