#pragma once

#include "engine/actions/Action.h"

namespace sprout {

class ActionInterval;

// Runs `action` again and again until stopped. The time left over when a run ends starts the
// next run in the same frame (so the period is exact), but a run never wraps round more than
// once per frame: a loop of zero-length steps runs once per frame, not endlessly.
class RepeatForever : public Action {
  public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

    ActionInterval* getInnerAction() const { return inner_; }

  protected:
    explicit RepeatForever(ActionInterval* action);
    void restartInner();
    // A step that ends the current run (or starts one over).
    void stepAcrossEnd(float dt);

    ActionInterval* inner_;  // retained
};

}  // namespace sprout
