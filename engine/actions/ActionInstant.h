#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace sprout {

// An action of duration 0: its whole effect happens in update(1) on its first step.
class ActionInstant : public FiniteTimeAction {
  public:
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override;

    void startWithTarget(Node* target) override;
    void step(float dt) override;

  protected:
    ActionInstant() = default;
};

}  // namespace sprout
