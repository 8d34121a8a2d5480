#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/StepChain.h"

namespace sprout {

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

    // The usual frame of a loop that runs a sequence's chain (flatLoop_), inline for the
    // manager's walk: when the frame stays inside the running step and that step is a plain one
    // (it calls nothing but the node's setter, and touches nothing after it), sets the node and
    // returns true; otherwise changes nothing and returns false (step() then does the frame).
    // `seconds` is dt when positive, else 0.
    bool stepPlain(double seconds) {
        const double next = elapsed_ + seconds;
        if (!(next + ActionInterval::kTimeEpsilon < length_) || !chain_.withinPlain(next))
            return false;
        elapsed_ = next;
        chain_.applyAt(target_, next);
        return true;
    }

    // step() of a loop that runs a sequence's chain (flatLoop_), inline for the manager's walk;
    // `seconds` is dt when positive, else 0.
    void stepFlat(float dt, double seconds) {
        const double next = elapsed_ + seconds;
        if (next + ActionInterval::kTimeEpsilon < length_) {
            elapsed_ = next;
            if (chain_.within(next))
                chain_.applyAt(target_, next);
            else
                runWithin(next);
            return;
        }
        stepAcrossEnd(dt);
    }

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

    // The chain's run (flatLoop_ only): its clock, its length and whether it has ended; then the
    // chain, whose running step a frame reads next.
    double elapsed_ = 0;
    double length_ = 0;  // the sequence's duration
    bool runDone_ = false;
    StepChain chain_;
    ActionInterval* inner_;  // retained
};

}  // namespace sprout
