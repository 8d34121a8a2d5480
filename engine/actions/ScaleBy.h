#pragma once

#include "engine/actions/ActionInterval.h"

namespace sprout {

// Multiplies the node's scale by (fx, fy) over `seconds`.
class ScaleBy : public ActionInterval {
  public:
    static ScaleBy* create(float seconds, float factor) { return create(seconds, factor, factor); }
    static ScaleBy* create(float seconds, float fx, float fy);

    ScaleBy* clone() const override;
    // Null (logged) when a factor is 0.
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  private:
    friend class StepChain;  // runs it from its numbers inside a sequence

  protected:
    ScaleBy(float seconds, float fx, float fy) : ActionInterval(seconds), fx_(fx), fy_(fy) {}

    float fx_, fy_;
    float startX_ = 1.f, startY_ = 1.f;
};

}  // namespace sprout
