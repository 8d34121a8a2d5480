#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/actions/RepeatForever.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace sprout {

namespace {
// How many elements ahead the walk asks for memory: the element's action and node first, then
// (once that action is near) the inner action it leads to. Sequences and loops of sequences run
// from one record, so one level of lead is enough for the usual chains.
constexpr size_t kPrefetchAhead = 8;
constexpr size_t kLeadAhead = 4;

// An action record's hot part spans up to three cache lines (a sequence's or a loop's running
// step sits past its header).
inline void prefetchRecord(const Action* a) {
    const char* p = reinterpret_cast<const char*>(a);
    __builtin_prefetch(p);
    __builtin_prefetch(p + 64);
    __builtin_prefetch(p + 128);
}
}  // namespace

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : &elements_[it->second];
}

const ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : &elements_[it->second];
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
        byTarget_[target] = elements_.size();
        e = &elements_.emplace_back();
        e->target = target;
        e->paused = paused;
    } else if (e->live == 0) {
        e->paused = paused;
    }
    action->retain();
    action->managed_ = true;
    action->addedInUpdate_ = updating_ ? updateSerial_ : 0;
    if (e->slots == 0)
        e->first = action;
    else
        e->more.push_back(action);
    ++e->slots;
    ++e->live;
    action->startWithTarget(target);
}

void ActionManager::dropSlot(Element& e, size_t index) {
    Action*& slot = e.slot(index);
    Action* a = slot;
    if (!a) return;
    slot = nullptr;
    --e.live;
    a->managed_ = false;
    a->stop();
    if (a == stepping_)
        stepping_ = nullptr;  // still running its step(): released when it returns
    else
        a->release();
    needsCompact_ = true;
}

void ActionManager::dropAll(Element& e) {
    // Forget the target first: it may be in its destructor, and a new node may reuse the address.
    if (e.target) byTarget_.erase(e.target);
    e.target = nullptr;
    // Actions stopped here cannot add slots to this element any more (its target is gone).
    for (size_t i = 0; i < e.slots; ++i)
        dropSlot(e, i);
    needsCompact_ = true;
}

void ActionManager::removeAllActions() {
    for (size_t i = 0; i < elements_.size(); ++i)
        dropAll(elements_[i]);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (Element* e = find(target)) dropAll(*e);
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->managed_) return;
    Element* e = find(action->getTarget());
    if (!e) return;
    for (size_t i = 0; i < e->slots; ++i) {
        if (e->slot(i) == action) {
            dropSlot(*e, i);
            break;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (size_t i = 0; i < e->slots; ++i) {
        Action* a = e->slot(i);
        if (a && a->getTag() == tag) {
            dropSlot(*e, i);
            break;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (size_t i = 0; i < e->slots; ++i) {
        Action* a = e->slot(i);
        if (a && a->getTag() == tag) dropSlot(*e, i);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Element* e = find(target);
    if (!e) return nullptr;
    for (size_t i = 0; i < e->slots; ++i) {
        Action* a = e->slot(i);
        if (a && a->getTag() == tag) return a;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* e = find(target);
    return e ? e->live : 0;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (const Element& e : elements_)
        if (e.target) n += e.live;
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Element* e = find(target);
    return e && e->paused;
}

void ActionManager::compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    size_t w = 0;
    for (size_t r = 0; r < elements_.size(); ++r) {
        Element& e = elements_[r];
        if (!e.target || e.live == 0) {
            if (e.target) byTarget_.erase(e.target);
            continue;
        }
        if (e.live != e.slots) {
            // Pack the remaining actions to the front, keeping their order.
            size_t k = 0;
            for (size_t i = 0; i < e.slots; ++i)
                if (Action* a = e.slot(i)) e.slot(k++) = a;
            e.slots = k;
            e.more.resize(k > 0 ? k - 1 : 0);
        }
        if (w != r) {
            elements_[w] = std::move(e);
            byTarget_[elements_[w].target] = w;
        }
        ++w;
    }
    elements_.resize(w);
}

void ActionManager::update(float dt) {
    if (updating_) {
        log("ActionManager::update: called from inside an update; ignored");
        return;
    }
    compact();
    updating_ = true;
    // Serials skip 0, the mark of actions added outside an update.
    if (++updateSerial_ == 0) ++updateSerial_;
    const unsigned serial = updateSerial_;
    // Elements and slots are only appended or emptied during the update, so indices stay valid;
    // pointers into elements_ do not (an action may start actions on a new node), so each
    // access goes through the index. Elements appended meanwhile hold only actions added in this
    // update, which wait for the next one: the walk stops at the elements there were at the start.
    const size_t count = elements_.size();
    const double seconds = dt > 0.f ? static_cast<double>(dt) : 0.0;
    // Steps one slot's action and drops it once done.
    auto run = [&](size_t ei, size_t i, Action* a) {
        if (!a || a->addedInUpdate_ == serial) return;
        stepping_ = a;
        if (a->flatLoop_)
            static_cast<RepeatForever*>(a)->stepFlat(dt, seconds);
        else
            a->step(dt);
        if (!stepping_) {
            a->release();  // removed during its step (dropSlot left it to us)
        } else {
            stepping_ = nullptr;
            if (a->done_) dropSlot(elements_[ei], i);
        }
    };
    for (size_t ei = 0; ei < count; ++ei) {
        // The actions and nodes are scattered over the heap: ask for the ones a few elements
        // ahead while this one runs (the last few elements go without).
        if (ei + kPrefetchAhead < count) {
            const Element* here = &elements_[ei];
            if (const Action* a = here[kPrefetchAhead].first) prefetchRecord(a);
            __builtin_prefetch(here[kPrefetchAhead].target);
            if (const Action* a = here[kLeadAhead].first; a && a->lead_) prefetchRecord(a->lead_);
        }
        const Element& e = elements_[ei];
        Node* const target = e.target;
        if (!target || e.paused) continue;
        // The usual frame of a node running one loop of plain steps calls nothing but the node's
        // setter, last: nothing to guard.
        if (e.slots == 1) {
            Action* a = e.first;
            if (a && a->flatLoop_ && a->addedInUpdate_ != serial &&
                static_cast<RepeatForever*>(a)->stepPlain(seconds))
                continue;
        }
        // Keep the node alive while its actions run, even if one of them removes it.
        target->retain();
        if (e.slots == 1) {
            run(ei, 0, e.first);  // the usual element: one action
        } else {
            size_t i = 0;
            do {
                const Element& cur = elements_[ei];
                run(ei, i, i == 0 ? cur.first : cur.more[i - 1]);
                ++i;
            } while (i < elements_[ei].slots && elements_[ei].target && !elements_[ei].paused);
        }
        target->release();
    }
    updating_ = false;
    compact();
}

}  // namespace sprout
