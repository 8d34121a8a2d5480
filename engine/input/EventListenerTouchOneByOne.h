#pragma once

#include <functional>

#include "engine/input/EventListener.h"

namespace sprout {

class Event;
class Touch;

// Sees touches one at a time. onTouchBegan answers whether the listener claims the touch; the
// moves, the end and the cancel of a claimed touch go to its claimers only. A claim by a
// swallowing listener also keeps the touch from every later listener; a touch nobody claims
// is offered on down the order.
class EventListenerTouchOneByOne : public EventListener {
  public:
    using BeganCallback = std::function<bool(Touch*, Event*)>;
    using TouchCallback = std::function<void(Touch*, Event*)>;

    static EventListenerTouchOneByOne* create();

    BeganCallback onTouchBegan;
    TouchCallback onTouchMoved;
    TouchCallback onTouchEnded;
    TouchCallback onTouchCancelled;

    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isSwallowTouches() const { return swallow_; }

    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }
    EventListenerTouchOneByOne* clone() const override;

  private:
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

    bool swallow_ = false;
};

}  // namespace sprout
