#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace sprout {

// Runs its steps one after another; its duration is the sum of theirs. One clock drives the
// whole chain: the time a frame carries past the end of one step goes to the next, so the steps
// end on the frames their summed durations say. Zero-length steps (CallFunc, Show...) happen at
// their point in the chain, in order. Each step starts (reading its "to" start values) only when
// the chain reaches it. Null steps are skipped.
class Sequence : public ActionInterval {
  public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& steps);
    // Sequence::create(a, b, c) (a trailing nullptr is allowed and ignored).
    template <typename... Steps>
    static Sequence* create(FiniteTimeAction* first, Steps... rest) {
        return create(
            std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }
    ~Sequence() override;

    Sequence* clone() const override;
    // The reversed steps in reverse order; null if a step has no reverse.
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float progress) override;

    size_t getStepCount() const { return count_; }

  protected:
    explicit Sequence(const std::vector<FiniteTimeAction*>& steps);

    struct Step {
        FiniteTimeAction* action = nullptr;  // retained
        double begin = 0, end = 0;           // from the sequence's start, in seconds
        double perSecond = 0;                // 1 / duration (0 for zero-length steps)
    };
    // Runs the chain up to `time` seconds from its start (kept out of line: step() handles the
    // usual frame, inside one step, by itself).
    void updateAt(double time, bool atEnd);

    // The fields a frame reads come first, next to the base's; short chains (the usual case)
    // live inside the object.
    static constexpr size_t kInlineSteps = 4;
    bool currentStarted_ = false;
    unsigned current_ = 0;  // first step not yet finished
    unsigned count_ = 0;
    Step* steps_ = inline_;
    Step inline_[kInlineSteps];
    std::vector<Step> heap_;
};

}  // namespace sprout
