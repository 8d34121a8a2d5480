#pragma once

#include <cstddef>
#include <map>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/input/EventListener.h"
#include "engine/input/KeyCode.h"

namespace sprout {

class Node;
class Touch;

// Delivers touches and keys to listeners, owned by the Director. Hosts (headless, window) feed
// input through the touches... and key... calls.
//
// Order for each event: fixed negative priorities, lower first; then listeners bound to nodes,
// the node drawn on top first (reverse drawing order: local z-order and nesting, a node's
// negative-z children drawing before it); then fixed priorities of 0 and above, lower first.
// Equal priorities, and several listeners of one node, go in order of registration.
//
// Changes during dispatch are safe: a listener added, or a node added, is first offered the next
// event; a listener removed (or whose node is cleaned up or destroyed) is never called again,
// even for the touch in progress.
class EventDispatcher {
  public:
    struct TouchPoint {
        int id = 0;
        Vec2 location;  // world points
    };

    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Registers `listener` bound to `node`; it acts while the node is running and not paused and
    // goes away when the node is cleaned up or destroyed.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    // While disabled, input is dropped.
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    size_t getListenerCount() const { return listeners_.size(); }
    // Touches down at the moment.
    size_t getActiveTouchCount() const { return touches_.size(); }

    // ---- input ----
    void touchesBegan(std::span<const TouchPoint> touches);
    void touchesMoved(std::span<const TouchPoint> touches);
    void touchesEnded(std::span<const TouchPoint> touches);
    // Cancelled touches are routed like ended ones, to onTouchCancelled.
    void touchesCancelled(std::span<const TouchPoint> touches);
    void touchBegan(int id, const Vec2& location);
    void touchMoved(int id, const Vec2& location);
    void touchEnded(int id, const Vec2& location);
    void touchCancelled(int id, const Vec2& location);
    void keyPressed(KeyCode code);
    void keyReleased(KeyCode code);

    // Forgets every touch in progress without calling anyone (director reset).
    void clearTouches();

  private:
    struct TouchRecord;
    enum class Phase { Moved, Ended, Cancelled };

    bool addListener(EventListener* listener, Node* node, int priority);
    std::vector<RefPtr<EventListener>> listenersInOrder(EventListener::Type type) const;
    static bool isActive(const EventListener* listener);
    void beginTouch(const TouchPoint& point);
    void routeClaimed(const TouchPoint& point, Phase phase);
    void dispatchKey(KeyCode code, bool pressed);

    std::vector<EventListener*> listeners_;  // retained, in order of registration
    std::unordered_map<const Node*, std::vector<EventListener*>> byNode_;
    std::map<int, TouchRecord*> touches_;
    unsigned long long serial_ = 0;
    bool enabled_ = true;
};

}  // namespace sprout
