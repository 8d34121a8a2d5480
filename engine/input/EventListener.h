#pragma once

#include "engine/base/Ref.h"

namespace sprout {

class Node;

// Base of the listeners that the EventDispatcher calls. A listener is registered either bound to
// a node (scene-graph priority: served in drawing order, topmost first, and only while the node
// is running and not paused) or with a fixed priority (negative: before all node listeners,
// lower first; zero or positive: after them). The dispatcher retains registered listeners.
class EventListener : public Ref {
  public:
    enum class Type { TouchOneByOne, Keyboard };

    Type getType() const { return type_; }
    // A disabled listener is skipped but stays registered.
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    bool isRegistered() const { return registered_; }
    bool isPaused() const { return paused_; }
    // The bound node (null for fixed priority or when not registered).
    Node* getAssociatedNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }

    // Whether the listener is set up to be used (e.g. a touch listener needs onTouchBegan).
    virtual bool checkAvailable() const = 0;
    // An unregistered, autoreleased copy with the same callbacks and settings.
    virtual EventListener* clone() const = 0;

  protected:
    explicit EventListener(Type type) : type_(type) {}

  private:
    friend class EventDispatcher;

    Type type_;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    unsigned long long serial_ = 0;  // registration order
    bool enabled_ = true;
    bool registered_ = false;
    bool paused_ = false;
};

}  // namespace sprout
