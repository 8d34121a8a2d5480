#pragma once

#include <cstddef>

#include "engine/base/BlockPool.h"
#include "engine/base/Ref.h"

namespace sprout {

class Node;

// Something that changes a node over time. Actions are run through Node::runAction, which hands
// them to the director's ActionManager. The manager calls, in this order:
//   startWithTarget(node)  when the action is run: "to" actions read their start value here;
//   step(dt)               once per frame while the node is running and not paused;
//   isDone()               after each step (a plain flag the action sets when it finishes);
//                          a finished action is stopped and dropped;
//   stop()                 when it finishes or is stopped.
// stop() never touches the target: it may be called while the target is being destroyed.
// An action runs on one target at a time; clone() gives a fresh copy for another node.
class Action : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    // Actions are made and dropped all the time (every step of every effect): their memory is
    // recycled through the block pool instead of going back to the allocator each time.
    static void* operator new(std::size_t bytes) { return BlockPool::allocate(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { BlockPool::free(p, bytes); }

    // A fresh, autoreleased copy that has not started.
    virtual Action* clone() const = 0;
    // The opposite motion (autoreleased), or null with a log line when there is none.
    virtual Action* reverse() const;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Advances the action by `dt` seconds.
    virtual void step(float dt) = 0;
    // Sets the state for `progress` (0 at the start, 1 at the end; eases may go beyond).
    virtual void update(float progress) {}
    // True once the action has finished (cleared when it starts again). Actions that run until
    // stopped never set it.
    bool isDone() const { return done_; }

    // The node being changed (null when not running).
    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    // The node the action was last started on (kept after stop; informational only, may dangle).
    Node* getOriginalTarget() const { return originalTarget_; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Grows each time the action starts. Composite actions compare it around the calls into
    // their children to notice that a callback stopped or restarted them meanwhile.
    unsigned getRunSerial() const { return runSerial_; }
    // True while the action is started and not stopped.
    bool isRunning() const { return target_ != nullptr; }

  protected:
    Action() = default;

    // Ordered to pack small: one action header fits in less than a cache line.
    int tag_ = kInvalidTag;
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    unsigned runSerial_ = 0;
    bool done_ = false;
    // A RepeatForever that runs a sequence's flat chain itself: the manager steps it inline in
    // its walk (RepeatForever::stepPlain / stepFlat), not through step().
    bool flatLoop_ = false;
    // The inner action this one's step goes into next (the wrapped action, the running step of a
    // sequence), or null. A hint only, never dereferenced by the action itself: the manager
    // prefetches along it a few nodes ahead, so a chain of wrappers costs no memory stalls. It
    // always points at a child this action retains.
    Action* lead_ = nullptr;

  private:
    friend class ActionManager;
    unsigned addedInUpdate_ = 0;  // manager's update serial when added (never 0 for those)
    bool managed_ = false;        // held by the ActionManager
};

}  // namespace sprout
