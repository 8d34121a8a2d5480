#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/BlockPool.h"

namespace sprout {

class Action;
class FiniteTimeAction;
class Node;

// The steps of a sequence laid flat for running, driven by one clock (seconds from the chain's
// start). A nested sequence goes in as its steps, timed as if written in place. The common
// interval actions (delay, move, scale, rotate, fade, with up to three eases around them) run
// from numbers copied here, without calls into their objects (which never start: they only
// describe the step); any other step runs through its own startWithTarget / update / stop.
// Used by Sequence, and by RepeatForever around a sequence (one record for the whole loop).
class StepChain {
  public:
    StepChain() = default;
    StepChain(const StepChain&) = default;
    StepChain& operator=(const StepChain&) = default;

    // Adds `a` at the end (null is skipped). The chain does not retain the actions: its owner
    // keeps them alive.
    void append(FiniteTimeAction* a);
    double getLength() const { return length_; }
    unsigned getCount() const { return count_; }

    // Forgets the running step (stopping it when it runs through its own calls) and goes back to
    // the first step.
    void rewind();
    // Stops the running step as rewind() does, keeping the position.
    void stop();

    // The usual frame: true when `time` falls inside the running step; then applyAt() sets the
    // node for it (otherwise runTo() handles the step change).
    bool within(double time) const { return time + ActionInterval::kTimeEpsilon < live_.end; }
    // within(), and the running step is one the chain runs itself (no call into an action).
    bool withinPlain(double time) const { return live_.plain && within(time); }
    void applyAt(Node* target, double time) {
        live_.apply(live_, target, static_cast<float>((time - live_.begin) * live_.perSecond));
    }
    // Runs the chain up to `time` (to its end when `atEnd`): ends, starts and updates steps in
    // order. Leaves at once when `owner` (whose target the steps change) is stopped or restarted
    // by a step meanwhile.
    void runTo(const Action& owner, double time, bool atEnd);

    // The action the next frame calls into, or null (a prefetch hint for the manager).
    Action* lead() const;

  private:
    enum class Kind : uint8_t {
        Call,
        Delay,
        MoveTo,
        MoveBy,
        ScaleTo,
        ScaleBy,
        RotateTo,
        RotateBy,
        FadeTo
    };
    static constexpr int kMaxEases = 3;
    static constexpr size_t kInlineSteps = 4;
    struct Step {
        FiniteTimeAction* action = nullptr;  // as given (for Call steps, the one that runs)
        double begin = 0, end = 0;           // from the chain's start, in seconds
        double perSecond = 0;                // 1 / duration (0 for zero-length steps)
        float to[2] = {0.f, 0.f};            // the "to" value, the offset or the factors
        Kind kind = Kind::Call;
        uint8_t eases = 0;  // curves applied to the progress, outermost first
        uint8_t ease[kMaxEases] = {};
    };
    struct Live;
    using Apply = void (*)(const Live&, Node*, float);
    // The running step, copied out of the table when it starts: a frame inside a step reads
    // only this.
    // What a frame reads comes first.
    struct Live {
        double end = kIdle;  // kIdle while no step runs: a frame then goes the long way round
        double begin = 0, perSecond = 0;
        Apply apply = nullptr;  // the kind's own, or applyEased
        float from[2] = {0.f, 0.f}, to[2] = {0.f, 0.f};
        float turn = 0.f;
        bool plain = false;    // a kind the chain runs itself (not Call)
        bool started = false;  // the step at current_ has started
        uint8_t eases = 0;
        uint8_t ease[kMaxEases] = {};
        Apply shape = nullptr;               // eased steps: the kind's own, after the curves
        FiniteTimeAction* action = nullptr;  // Call steps
    };
    static constexpr double kIdle = -std::numeric_limits<double>::infinity();

    void push(const Step& s);
    Step* steps() { return heap_.empty() ? inline_ : heap_.data(); }
    const Step* steps() const { return heap_.empty() ? inline_ : heap_.data(); }
    void startStep(Node* target);
    void apply(Node* target, float progress) { live_.apply(live_, target, progress); }
    void idle() {
        live_.started = false;
        live_.end = kIdle;
    }

    static void applyEased(const Live& l, Node* n, float p);

    static void applyCall(const Live& l, Node* n, float p);
    static void applyDelay(const Live& l, Node* n, float p);
    static void applyMoveTo(const Live& l, Node* n, float p);
    static void applyMoveBy(const Live& l, Node* n, float p);
    static void applyScaleTo(const Live& l, Node* n, float p);
    static void applyScaleBy(const Live& l, Node* n, float p);
    static void applyRotateTo(const Live& l, Node* n, float p);
    static void applyRotateBy(const Live& l, Node* n, float p);
    static void applyFadeTo(const Live& l, Node* n, float p);

    Live live_;
    unsigned current_ = 0;  // first step not yet finished
    unsigned count_ = 0;
    double length_ = 0;
    Step inline_[kInlineSteps];
    // All the steps, once there are more than kInlineSteps.
    std::vector<Step, BlockPoolAllocator<Step>> heap_;
};

}  // namespace sprout
