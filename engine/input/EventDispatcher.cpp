/*
 * Registers listeners and routes touches and keys to them. Each event takes an ordered snapshot of
 * the matching listeners and checks before every call that the listener may still act, so
 * callbacks can change the registrations. A beginning touch is offered down that order, and the
 * listeners that claim it are stored in a record under the touch id. Moves, ends and cancels go to
 * those claimers alone, without sorting again. Keys have no such memory: each press or release is
 * offered to the whole order. Registration holds one reference to a listener, and snapshots and
 * touch records hold their own.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <memory>

#include "engine/base/Log.h"
#include "engine/input/Event.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace sprout {

// One touch in progress. Its references keep the claimers alive even after they are removed from
// the dispatcher.
struct EventDispatcher::TouchRecord {
    RefPtr<Touch> touch;
    std::vector<RefPtr<EventListener>> claimers;  // in the order they claimed
};

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    clearTouches();
    removeAllEventListeners();
}

bool EventDispatcher::addListener(EventListener* listener, Node* node, int priority) {
    if (!listener) {
        log("EventDispatcher: null listener ignored");
        return false;
    }
    // A listener has room for one node and one priority, so it can be registered only once at a
    // time.
    if (listener->registered_) {
        log("EventDispatcher: listener %p is already registered; not added again",
            static_cast<void*>(listener));
        return false;
    }
    if (!listener->checkAvailable()) {
        log("EventDispatcher: listener %p has no callbacks; not added",
            static_cast<void*>(listener));
        return false;
    }
    listener->retain();
    listener->registered_ = true;
    listener->paused_ = false;
    listener->node_ = node;
    listener->fixedPriority_ = priority;
    listener->serial_ = ++serial_;
    listeners_.push_back(listener);
    // byNode_ is a second index without references of its own; it must change together with
    // listeners_.
    if (node) byNode_[node].push_back(listener);
    return true;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!node) {
        log("EventDispatcher: scene-graph listener without a node ignored");
        return;
    }
    addListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    addListener(listener, nullptr, priority);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;  // registered with another dispatcher
    listeners_.erase(it);
    if (listener->node_) {
        auto n = byNode_.find(listener->node_);
        if (n != byNode_.end()) {
            auto& v = n->second;
            v.erase(std::remove(v.begin(), v.end(), listener), v.end());
            // Empty entries are dropped because the draw-order walk takes any entry as a node with
            // listeners.
            if (v.empty()) byNode_.erase(n);
        }
    }
    // Never called again; a dispatch in progress holds its own reference.
    listener->registered_ = false;
    listener->node_ = nullptr;
    // Comes last, since it may delete the listener.
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    auto n = byNode_.find(node);
    if (n != byNode_.end()) {
        // A copy, because removeEventListener shrinks this vector and erases its map entry with
        // the last listener.
        std::vector<EventListener*> doomed = n->second;
        for (EventListener* l : doomed)
            removeEventListener(l);
    }
    if (recursive)
        for (Node* c : node->getChildren())
            removeEventListenersForTarget(c, true);
}

void EventDispatcher::removeAllEventListeners() {
    // Both indexes are emptied before any release, so code run by a listener's destruction finds
    // no stale pointers in them.
    std::vector<EventListener*> all;
    all.swap(listeners_);
    byNode_.clear();
    for (EventListener* l : all) {
        l->registered_ = false;
        l->node_ = nullptr;
        l->release();
    }
}

// Sets a flag on the listeners registered at this moment; one added to the node later starts
// unpaused.
void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    auto n = byNode_.find(node);
    if (n != byNode_.end())
        for (EventListener* l : n->second)
            l->paused_ = true;
    if (recursive)
        for (Node* c : node->getChildren())
            pauseEventListenersForTarget(c, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    auto n = byNode_.find(node);
    if (n != byNode_.end())
        for (EventListener* l : n->second)
            l->paused_ = false;
    if (recursive)
        for (Node* c : node->getChildren())
            resumeEventListenersForTarget(c, true);
}

// Asked again right before each callback, since an earlier callback of the same event may have
// removed, disabled or paused this listener or its node.
bool EventDispatcher::isActive(const EventListener* l) {
    if (!l->registered_ || !l->enabled_ || l->paused_) return false;
    if (l->node_) return l->node_->isRunning() && !l->node_->isPaused();
    return true;
}

namespace {

// Appends the nodes of `node`'s subtree that have listeners, in drawing order.
void collectInDrawOrder(Node* node,
                        const std::unordered_map<const Node*, std::vector<EventListener*>>& byNode,
                        std::vector<Node*>& out) {
    // Relies on children with negative z coming first in the list: with z values -1, 0 and 2, the
    // order is the -1 child, the node itself, then 0 and 2.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collectInDrawOrder(children[i], byNode, out);
    if (byNode.count(node)) out.push_back(node);
    for (; i < children.size(); ++i)
        collectInDrawOrder(children[i], byNode, out);
}

}  // namespace

// Builds the calling order for one event. With fixed priorities 5, -1, 0 and -10, and node A drawn
// before node B, the result is -10, -1, B, A, 0, 5. The returned references keep each listener
// alive until the dispatch ends, even if a callback removes it.
std::vector<RefPtr<EventListener>> EventDispatcher::listenersInOrder(
    EventListener::Type type) const {
    std::vector<EventListener*> before, after;
    bool anyBound = false;
    for (EventListener* l : listeners_) {
        if (l->type_ != type) continue;
        if (l->node_)
            anyBound = true;
        else if (l->fixedPriority_ < 0)
            before.push_back(l);
        else
            after.push_back(l);
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->fixedPriority_ < b->fixedPriority_;
    };
    // The sort must be stable: listeners_ is in registration order, and equal priorities have to
    // keep it.
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);

    std::vector<RefPtr<EventListener>> out;
    out.reserve(before.size() + after.size());
    for (EventListener* l : before)
        out.emplace_back(l);
    // The scene walk is skipped when no listener of this type is bound to a node. Bound listeners
    // outside the running scene are not reached by it and so get no event.
    if (anyBound) {
        std::vector<Node*> drawn;
        if (Scene* scene = Director::getInstance()->getRunningScene())
            collectInDrawOrder(scene, byNode_, drawn);
        // Topmost first.
        for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
            for (EventListener* l : byNode_.at(*it))
                if (l->type_ == type) out.emplace_back(l);
    }
    for (EventListener* l : after)
        out.emplace_back(l);
    return out;
}

// Offers a new touch to the listeners in order and records who claims it. Several can claim the
// same touch as long as none of them swallows it.
void EventDispatcher::beginTouch(const TouchPoint& point) {
    if (touches_.count(point.id)) {
        log("EventDispatcher: touch %d began again before it ended; the earlier one is cancelled",
            point.id);
        // Cancels at the last known location, not the new one, and removes the old record so that
        // the id is free again.
        routeClaimed(TouchPoint{point.id, touches_[point.id]->touch->getLocation()},
                     Phase::Cancelled);
    }
    auto* record = new TouchRecord();
    record->touch = Touch::create(point.id, point.location);
    touches_[point.id] = record;
    // Keeps the touch alive through the loop even if a callback ends it and its record is deleted.
    RefPtr<Touch> touch = record->touch;

    Event event(Event::Type::Touch);
    for (const RefPtr<EventListener>& l : listenersInOrder(EventListener::Type::TouchOneByOne)) {
        if (!isActive(l.get())) continue;
        auto* tl = static_cast<EventListenerTouchOneByOne*>(l.get());
        if (!tl->onTouchBegan) continue;
        event.setCurrentTarget(tl->getAssociatedNode());
        const bool claimed = tl->onTouchBegan(touch.get(), &event);
        if (claimed) {
            // The record may be gone if a callback ended or cancelled this touch id meanwhile.
            auto it = touches_.find(point.id);
            // The pointer is compared before it is used, because the id may by now belong to a
            // newer touch. A listener that removed itself while claiming is not recorded.
            if (tl->isRegistered() && it != touches_.end() && it->second == record)
                record->claimers.push_back(l);
            // Swallowing takes effect only together with a claim; a listener that declines lets
            // the touch pass on.
            if (tl->isSwallowTouches()) break;
        }
        if (event.isStopped()) break;
    }
    auto it = touches_.find(point.id);
    if (it != touches_.end() && it->second == record && record->claimers.empty()) {
        // Nobody claimed it: nothing more to route.
        touches_.erase(it);
        delete record;
    }
}

// Passes a later phase of a touch to its claimers, in the order they claimed it. Touches nobody
// claimed have no record and end here.
void EventDispatcher::routeClaimed(const TouchPoint& point, Phase phase) {
    auto it = touches_.find(point.id);
    if (it == touches_.end()) return;  // unclaimed, or never began
    TouchRecord* record = it->second;
    // Ended and cancelled touches are forgotten before the callbacks run, so that callbacks see a
    // consistent state and may start new touches.
    std::unique_ptr<TouchRecord> finished;
    if (phase != Phase::Moved) {
        touches_.erase(it);
        finished.reset(record);
    }
    // The touch and the claimers are copied out because a move callback may end this same touch,
    // which deletes the record during the loop.
    RefPtr<Touch> touch = record->touch;
    touch->moveTo(point.location);
    std::vector<RefPtr<EventListener>> claimers = record->claimers;
    Event event(Event::Type::Touch);
    for (const RefPtr<EventListener>& l : claimers) {
        // A claimer that is paused or disabled misses this phase but stays recorded, so it can get
        // later moves once it is active again.
        if (!isActive(l.get())) continue;
        auto* tl = static_cast<EventListenerTouchOneByOne*>(l.get());
        event.setCurrentTarget(tl->getAssociatedNode());
        switch (phase) {
            case Phase::Moved:
                if (tl->onTouchMoved) tl->onTouchMoved(touch.get(), &event);
                break;
            case Phase::Ended:
                if (tl->onTouchEnded) tl->onTouchEnded(touch.get(), &event);
                break;
            case Phase::Cancelled:
                if (tl->onTouchCancelled) tl->onTouchCancelled(touch.get(), &event);
                break;
        }
        if (event.isStopped()) break;
    }
}

void EventDispatcher::touchesBegan(std::span<const TouchPoint> touches) {
    // Checked once per batch: a callback that disables the dispatcher does not stop the remaining
    // touches of this call.
    if (!enabled_) return;
    for (const TouchPoint& p : touches)
        beginTouch(p);
}

void EventDispatcher::touchesMoved(std::span<const TouchPoint> touches) {
    if (!enabled_) return;
    for (const TouchPoint& p : touches)
        routeClaimed(p, Phase::Moved);
}

void EventDispatcher::touchesEnded(std::span<const TouchPoint> touches) {
    if (!enabled_) return;
    for (const TouchPoint& p : touches)
        routeClaimed(p, Phase::Ended);
}

void EventDispatcher::touchesCancelled(std::span<const TouchPoint> touches) {
    if (!enabled_) return;
    for (const TouchPoint& p : touches)
        routeClaimed(p, Phase::Cancelled);
}

void EventDispatcher::touchBegan(int id, const Vec2& location) {
    // The span points at this local, which is enough because dispatch finishes before the call
    // returns.
    const TouchPoint p{id, location};
    touchesBegan(std::span(&p, 1));
}

void EventDispatcher::touchMoved(int id, const Vec2& location) {
    const TouchPoint p{id, location};
    touchesMoved(std::span(&p, 1));
}

void EventDispatcher::touchEnded(int id, const Vec2& location) {
    const TouchPoint p{id, location};
    touchesEnded(std::span(&p, 1));
}

void EventDispatcher::touchCancelled(int id, const Vec2& location) {
    const TouchPoint p{id, location};
    touchesCancelled(std::span(&p, 1));
}

void EventDispatcher::clearTouches() {
    for (auto& [id, record] : touches_)
        delete record;
    touches_.clear();
}

// Offers a key to the active keyboard listeners until one stops it. A release is routed
// independently of its press, so it can reach a listener that never saw the press.
void EventDispatcher::dispatchKey(KeyCode code, bool pressed) {
    if (!enabled_) return;
    Event event(Event::Type::Keyboard);
    for (const RefPtr<EventListener>& l : listenersInOrder(EventListener::Type::Keyboard)) {
        if (!isActive(l.get())) continue;
        auto* kl = static_cast<EventListenerKeyboard*>(l.get());
        event.setCurrentTarget(kl->getAssociatedNode());
        auto& callback = pressed ? kl->onKeyPressed : kl->onKeyReleased;
        // A listener may have just one of the two callbacks; it is then passed over for the other
        // kind.
        if (callback) callback(code, &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::keyPressed(KeyCode code) {
    dispatchKey(code, true);
}

void EventDispatcher::keyReleased(KeyCode code) {
    dispatchKey(code, false);
}

}  // namespace sprout
