/*
 * Registers the touch listener on entering the scene and removes it on leaving; touchListener_
 * links the two.
 */
#include "game/framework/OrvoUIView.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"

void OrvoUIView::onEnter() {
    touchListener_ = makeTouchListener();
    sprout::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        touchListener_, kTouchPriority);
    // Calls Node directly, so the work of OrvoBaseView::onEnter is skipped; onExit matches this.
    sprout::Node::onEnter();
}

void OrvoUIView::onExit() {
    if (touchListener_) {
        sprout::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_);
        touchListener_ = nullptr;
    }
    sprout::Node::onExit();
}
