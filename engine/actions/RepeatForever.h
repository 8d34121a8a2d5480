#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/StepChain.h"

namespace sprout {

class ActionInterval;

// Runs `action` again and again until stopped. The time left over when a run ends starts the
// next run in the same frame (so the period is exact), but a run never wraps round more than
// once per frame: a loop of zero-length steps runs once per frame, not endlessly.
//
// Around a plain Sequence the loop runs the sequence's flat chain itself, from a copy kept in
// this record (the sequence object then never starts): one record and one call per frame.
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
    // A step that ends the current run (or starts one over).
    void stepAcrossEnd(float dt);
    // A flat step within the run that the running step does not cover.
    void runWithin(double time);

    // The current run, through the inner action or the chain.
    bool runDone() const;
    void restartRun();
    void stepRun(float dt);
    double runElapsed() const;
    float runLength() const;

    // The chain's run (flat_ only): its clock, its length and whether it has ended; then the
    // chain, whose running step a frame reads next.
    double elapsed_ = 0;
    double length_ = 0;  // the sequence's duration
    bool flat_ = false;
    bool runDone_ = false;
    StepChain chain_;
    ActionInterval* inner_;  // retained
};

}  // namespace sprout
