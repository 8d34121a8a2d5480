#pragma once

#include <functional>

#include "engine/input/EventListener.h"
#include "engine/input/KeyCode.h"

namespace sprout {

class Event;

// Hears key presses and releases (the back key arrives as KeyCode::Back). Every active keyboard
// listener hears every key, in dispatch order, unless one stops the event.
class EventListenerKeyboard : public EventListener {
  public:
    using KeyCallback = std::function<void(KeyCode, Event*)>;

    static EventListenerKeyboard* create();

    KeyCallback onKeyPressed;
    KeyCallback onKeyReleased;

    bool checkAvailable() const override {
        return static_cast<bool>(onKeyPressed) || static_cast<bool>(onKeyReleased);
    }
    EventListenerKeyboard* clone() const override;

  private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

}  // namespace sprout
