#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace sprout {

// An action that spreads over its duration. step() accumulates time and calls update() with the
// progress elapsed / duration. Time within kTimeEpsilon of the end counts as the end, so a 0.5 s
// action driven by 1/60 s frames ends exactly on frame 30 (and update(1) is called exactly once,
// at the end).
class ActionInterval : public FiniteTimeAction {
  public:
    // Rounding allowance of the accumulated frame time, in seconds.
    static constexpr double kTimeEpsilon = 1e-5;

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    // True when a step of `dt` would end the action (the same sums as advance()). When it would
    // not, the action is not done now either: its clock never goes back.
    bool endsAfter(float dt) const {
        const double next = dt > 0.f ? elapsed_ + dt : elapsed_;
        return next + kTimeEpsilon >= duration_;
    }

    // Seconds accumulated since the start (may exceed the duration by the last step's leftover).
    double getElapsed() const { return elapsed_; }

  protected:
    explicit ActionInterval(float seconds) : FiniteTimeAction(seconds) {}
    // Adds `dt` to the clock; true (and the action done) once the end is reached.
    bool advance(float dt) {
        if (dt > 0.f) elapsed_ += dt;
        done_ = elapsed_ + kTimeEpsilon >= duration_;
        return done_;
    }

  private:
    double elapsed_ = 0;
};

}  // namespace sprout
