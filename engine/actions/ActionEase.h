#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Easing.h"

namespace sprout {

// Wraps an interval action and reshapes its progress through one curve of the easing table
// (the Ease* classes name the curves). The curve maps 0 to 0 and 1 to 1; in between it may
// leave [0, 1] (back eases overshoot).
class ActionEase : public ActionInterval {
  public:
    ~ActionEase() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    // Final: a sequence applies the curve itself around a plain action (see Sequence.h).
    void update(float progress) final;

    ActionInterval* getInnerAction() const { return inner_; }
    Easing getEasing() const { return easing_; }
    // The eased progress for `progress`.
    float ease(float progress) const { return applyEasing(easing_, progress); }

  protected:
    ActionEase(ActionInterval* inner, Easing easing);

    ActionInterval* inner_;  // retained
    Easing easing_;
};

}  // namespace sprout
