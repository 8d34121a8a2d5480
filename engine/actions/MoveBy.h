#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace sprout {

// Moves the node by `delta` (in its parent's space) over `seconds`.
class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float seconds, const Vec2& delta);

    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  private:
    friend class StepChain;  // runs it from its numbers inside a sequence

  protected:
    MoveBy(float seconds, const Vec2& delta) : ActionInterval(seconds), delta_(delta) {}

    Vec2 delta_;
    Vec2 start_;
};

}  // namespace sprout
