#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/StepChain.h"
#include "engine/base/BlockPool.h"

namespace sprout {

// Runs its steps one after another; its duration is the sum of theirs. One clock drives the
// whole chain: the time a frame carries past the end of one step goes to the next, so the steps
// end on the frames their summed durations say. Zero-length steps (CallFunc, Show...) happen at
// their point in the chain, in order. Each step starts (reading its "to" start values) only when
// the chain reaches it. Null steps are skipped.
//
// The steps are laid flat when built (see StepChain): a nested sequence runs as its steps, and
// the common interval actions run from numbers kept in the chain, not through their objects.
class Sequence : public ActionInterval {
  public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& steps);
    // Sequence::create(a, b, c) (a trailing nullptr is allowed and ignored).
    template <typename... Steps>
    static Sequence* create(FiniteTimeAction* first, Steps... rest) {
        FiniteTimeAction* const steps[] = {first, static_cast<FiniteTimeAction*>(rest)...};
        return create(steps, sizeof...(Steps) + 1);
    }
    static Sequence* create(FiniteTimeAction* const* steps, size_t count);
    ~Sequence() override;

    Sequence* clone() const override;
    // The reversed steps in reverse order; null if a step has no reverse.
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float progress) override;

    // The steps it was built from (a nested sequence counts as one).
    size_t getStepCount() const { return children_.size(); }
    // The flat chain it runs.
    const StepChain& getChain() const { return chain_; }

  protected:
    Sequence(FiniteTimeAction* const* steps, size_t count);
    // Runs the chain up to `time` seconds from its start (kept out of line: step() handles the
    // usual frame, inside one step, by itself).
    void updateAt(double time, bool atEnd);

    StepChain chain_;
    // Retained, as given.
    std::vector<FiniteTimeAction*, BlockPoolAllocator<FiniteTimeAction*>> children_;
};

}  // namespace sprout
