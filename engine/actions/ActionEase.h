#pragma once

#include "engine/actions/ActionInterval.h"

namespace sprout {

// Wraps an interval action and reshapes its progress through a curve (the eases below). The
// curve maps 0 to 0 and 1 to 1; in between it may leave [0, 1] (back eases overshoot).
class ActionEase : public ActionInterval {
  public:
    ~ActionEase() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

    ActionInterval* getInnerAction() const { return inner_; }
    // The eased progress for `progress`.
    virtual float ease(float progress) const = 0;

  protected:
    explicit ActionEase(ActionInterval* inner);

    ActionInterval* inner_;  // retained
};

}  // namespace sprout
