#pragma once

#include "engine/actions/Action.h"

namespace sprout {

// An action with a known duration in seconds: intervals and instants (duration 0).
class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds > 0.f ? seconds : 0.f; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

  protected:
    FiniteTimeAction() = default;
    explicit FiniteTimeAction(float seconds) { setDuration(seconds); }

    float duration_ = 0.f;
};

}  // namespace sprout
