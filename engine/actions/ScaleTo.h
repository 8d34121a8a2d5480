#pragma once

#include "engine/actions/ActionInterval.h"

namespace sprout {

// Scales the node to (sx, sy) over `seconds`, from its scale when the action starts.
class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float seconds, float scale) { return create(seconds, scale, scale); }
    static ScaleTo* create(float seconds, float sx, float sy);

    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  private:
    friend class StepChain;  // runs it from its numbers inside a sequence

  protected:
    ScaleTo(float seconds, float sx, float sy) : ActionInterval(seconds), endX_(sx), endY_(sy) {}

    float endX_, endY_;
    float startX_ = 1.f, startY_ = 1.f;
};

}  // namespace sprout
