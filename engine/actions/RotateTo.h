#pragma once

#include "engine/actions/ActionInterval.h"

namespace sprout {

// Turns the node to `degrees` over `seconds` the short way round from its rotation when the
// action starts; a difference of exactly 180 degrees turns forwards (clockwise, increasing).
// The node ends at exactly `degrees`.
class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float seconds, float degrees);

    // The signed turn from `from` to `to`, in (-180, 180].
    static float shortestTurn(float from, float to);

    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  private:
    friend class StepChain;  // runs it from its numbers inside a sequence

  protected:
    RotateTo(float seconds, float degrees) : ActionInterval(seconds), end_(degrees) {}

    float end_;
    float start_ = 0.f;
    float turn_ = 0.f;
};

}  // namespace sprout
