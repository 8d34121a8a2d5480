#pragma once

namespace sprout {

class Node;

// What the dispatcher passes to listener callbacks besides the touch or key: the kind of event,
// the node the called listener is bound to, and a way to stop the event going further.
class Event {
  public:
    enum class Type { Touch, Keyboard };

    explicit Event(Type type) : type_(type) {}

    Type getType() const { return type_; }
    // The node of the listener being called (null for a fixed-priority listener).
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* node) { currentTarget_ = node; }
    // No later listener gets this event (a touch that began is not offered further).
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

  private:
    Type type_;
    Node* currentTarget_ = nullptr;
    bool stopped_ = false;
};

}  // namespace sprout
