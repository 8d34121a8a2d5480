/*
 * Creates autoreleased keyboard listeners and copies them; a clone takes both callbacks and the
 * enabled flag, but no node, priority or registration.
 */
#include "engine/input/EventListenerKeyboard.h"

namespace sprout {

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* l = new EventListenerKeyboard();
    l->autorelease();
    return l;
}

EventListenerKeyboard* EventListenerKeyboard::clone() const {
    EventListenerKeyboard* l = create();
    l->onKeyPressed = onKeyPressed;
    l->onKeyReleased = onKeyReleased;
    l->setEnabled(isEnabled());
    return l;
}

}  // namespace sprout
