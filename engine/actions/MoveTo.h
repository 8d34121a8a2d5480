#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace sprout {

// Moves the node to `position` (in its parent's space) over `seconds`, from wherever it is when
// the action starts.
class MoveTo : public ActionInterval {
  public:
    static MoveTo* create(float seconds, const Vec2& position);

    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  private:
    friend class StepChain;  // runs it from its numbers inside a sequence

  protected:
    MoveTo(float seconds, const Vec2& position) : ActionInterval(seconds), end_(position) {}

    Vec2 end_;
    Vec2 start_;
};

}  // namespace sprout
