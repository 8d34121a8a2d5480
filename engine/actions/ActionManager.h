#pragma once

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/base/BlockPool.h"

namespace sprout {

class Action;
class Node;

// Runs the actions of every node, once per frame from the Director (after the scheduler).
//
// Ownership: the manager retains each action it runs and releases it when the action finishes
// or is removed. It does not own targets: a node's actions are dropped when the node is cleaned
// up or destroyed (Director hooks), and a target is retained only while its actions are being
// stepped, so an action that removes its own node (RemoveSelf) finishes safely.
//
// Changes during update are safe: actions added now are first stepped on the next frame;
// removed ones are stopped at once and never stepped again. Emptied slots are swept at the
// next update, so removing many nodes costs linear time. Steady-state updates allocate nothing.
class ActionManager {
  public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target` (reading its start values now). A paused action waits until
    // resumeTarget(). An action that is already running is ignored with a log line.
    void addAction(Action* action, Node* target, bool paused);

    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    // The first running action of `target` with `tag`.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);

    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

  private:
    // The actions of one target. Most nodes run one action at a time, so the first slot lives in
    // the element itself and the elements sit side by side: one frame walks memory in order.
    struct Element {
        Node* target = nullptr;  // null once all its actions were removed
        Action* first = nullptr;
        std::vector<Action*, BlockPoolAllocator<Action*>> more;  // slots 1 and up
        size_t slots = 0;  // slots in use, including emptied ones
        size_t live = 0;   // non-null slots
        bool paused = false;

        Action*& slot(size_t i) { return i == 0 ? first : more[i - 1]; }
        Action* slot(size_t i) const { return i == 0 ? first : more[i - 1]; }
    };

    Element* find(const Node* target);
    const Element* find(const Node* target) const;
    void dropSlot(Element& e, size_t index);
    void dropAll(Element& e);
    void compact();

    std::vector<Element> elements_;
    // Index into elements_. Its entries come and go with the targets: pooled blocks.
    std::unordered_map<const Node*, size_t, std::hash<const Node*>, std::equal_to<const Node*>,
                       BlockPoolAllocator<std::pair<const Node* const, size_t>>>
        byTarget_;
    // The action inside step(); cleared when it is removed meanwhile, which leaves its release to
    // the update loop once step() returns.
    Action* stepping_ = nullptr;
    unsigned updateSerial_ = 0;
    bool updating_ = false;
    bool needsCompact_ = false;
};

}  // namespace sprout
