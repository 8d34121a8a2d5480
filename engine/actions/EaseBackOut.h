#pragma once

#include "engine/actions/ActionEase.h"

namespace sprout {

// Rushes past the end a little, then settles.
class EaseBackOut : public ActionEase {
  public:
    static EaseBackOut* create(ActionInterval* inner);
    // The curve itself (the easing table's BackOut).
    static float curve(float t) { return applyEasing(Easing::BackOut, t); }

    EaseBackOut* clone() const override;
    // The opposite ease around the reversed inner action; null when that has no reverse.
    ActionEase* reverse() const override;

  protected:
    explicit EaseBackOut(ActionInterval* inner) : ActionEase(inner, Easing::BackOut) {}
};

}  // namespace sprout
