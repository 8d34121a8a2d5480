#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace sprout {

struct ActionManager::Element {
    Node* target = nullptr;        // null once all its actions were removed
    std::vector<Action*> actions;  // retained; null slots are compacted after the update
    size_t live = 0;
    bool paused = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager::addAction: null %s ignored", action ? "target" : "action");
        return;
    }
    if (action->managed_) {
        log("ActionManager::addAction: action %p is already running; not added again",
            static_cast<void*>(action));
        return;
    }
    Element* e = find(target);
    if (!e) {
        std::unique_ptr<Element> fresh;
        if (!spare_.empty()) {
            fresh = std::move(spare_.back());
            spare_.pop_back();
        } else {
            fresh = std::make_unique<Element>();
        }
        fresh->target = target;
        fresh->paused = paused;
        fresh->live = 0;
        e = fresh.get();
        elements_.push_back(std::move(fresh));
        byTarget_[target] = e;
    } else if (e->live == 0) {
        e->paused = paused;
    }
    action->retain();
    action->managed_ = true;
    action->addedInUpdate_ = updating_ ? updateSerial_ : 0;
    e->actions.push_back(action);
    ++e->live;
    action->startWithTarget(target);
}

void ActionManager::dropSlot(Element* e, size_t index) {
    Action* a = e->actions[index];
    if (!a) return;
    e->actions[index] = nullptr;
    --e->live;
    a->managed_ = false;
    a->stop();
    a->release();
    needsCompact_ = true;
}

void ActionManager::removeAllActions() {
    for (auto& e : elements_) {
        if (!e->target) continue;
        byTarget_.erase(e->target);
        e->target = nullptr;
        for (size_t i = 0; i < e->actions.size(); ++i)
            dropSlot(e.get(), i);
    }
    needsCompact_ = true;
    if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = find(target);
    if (!e) return;
    // Forget the target first: it may be in its destructor, and a new node may reuse the address.
    byTarget_.erase(target);
    e->target = nullptr;
    for (size_t i = 0; i < e->actions.size(); ++i)
        dropSlot(e, i);
    needsCompact_ = true;
    if (!updating_) compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->managed_) return;
    Element* e = find(action->getTarget());
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i] == action) {
            dropSlot(e, i);
            break;
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i] && e->actions[i]->getTag() == tag) {
            dropSlot(e, i);
            break;
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i)
        if (e->actions[i] && e->actions[i]->getTag() == tag) dropSlot(e, i);
    if (!updating_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* e = find(target);
    if (!e) return nullptr;
    for (Action* a : e->actions)
        if (a && a->getTag() == tag) return a;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* e = find(target);
    return e ? e->live : 0;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (auto& e : elements_)
        if (e->target) n += e->live;
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* e = find(target);
    return e && e->paused;
}

void ActionManager::compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    size_t w = 0;
    for (size_t r = 0; r < elements_.size(); ++r) {
        Element* e = elements_[r].get();
        if (e->target && e->live > 0) {
            if (e->live != e->actions.size())
                e->actions.erase(std::remove(e->actions.begin(), e->actions.end(), nullptr),
                                 e->actions.end());
            if (w != r) elements_[w] = std::move(elements_[r]);
            ++w;
            continue;
        }
        if (e->target) byTarget_.erase(e->target);
        e->target = nullptr;
        e->actions.clear();
        e->live = 0;
        spare_.push_back(std::move(elements_[r]));
    }
    elements_.resize(w);
}

void ActionManager::update(float dt) {
    const bool nested = updating_;
    if (nested) {
        log("ActionManager::update: called from inside an update; ignored");
        return;
    }
    updating_ = true;
    const unsigned long long serial = ++updateSerial_;
    // Elements and slots are only appended or nulled during the update, so indices stay valid.
    for (size_t ei = 0; ei < elements_.size(); ++ei) {
        Element* e = elements_[ei].get();
        if (!e->target || e->paused || e->live == 0) continue;
        // Keep the node alive while its actions run, even if one of them removes it.
        Node* target = e->target;
        target->retain();
        for (size_t i = 0; i < e->actions.size() && e->target && !e->paused; ++i) {
            Action* a = e->actions[i];
            if (!a || a->addedInUpdate_ == serial) continue;
            a->retain();
            a->step(dt);
            if (e->actions[i] == a && a->isDone()) dropSlot(e, i);
            a->release();
        }
        target->release();
    }
    updating_ = false;
    compact();
}

}  // namespace sprout
