#pragma once

#include "engine/actions/ActionInterval.h"

namespace sprout {

// Turns the node by `degrees` (positive is clockwise) over `seconds`.
class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float seconds, float degrees);

    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  private:
    friend class StepChain;  // runs it from its numbers inside a sequence

  protected:
    RotateBy(float seconds, float degrees) : ActionInterval(seconds), turn_(degrees) {}

    float turn_;
    float start_ = 0.f;
};

}  // namespace sprout
