#pragma once

#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"

namespace sprout {
class Event;
class EventListenerKeyboard;
}  // namespace sprout

// The bottom layer of the running scene: holds the current full-screen view and owns the
// device's back key. The platform bridge lifts it above the banner when one is shown.
class OrvoMainLayer : public sprout::Layer {
  public:
    static OrvoMainLayer* getInstance();
    // Tests and the harness only: forgets the singleton so the next launch builds a fresh one.
    static void destroyInstance();

    // Adds `view` as a child and remembers it as the UI node; a null view is ignored.
    void addUINode(sprout::Node* view);

    // Registers the key listener (scene-graph priority) bound to this layer.
    void onEnter() override;
    void onExit() override;
    // The back key opens the exit dialog once; other keys are ignored.
    virtual void onKeyReleased(sprout::KeyCode keyCode, sprout::Event* event);
    virtual sprout::Node* getUINode();
    virtual void setUINode(sprout::Node* node);

  protected:
    OrvoMainLayer() = default;

  private:
    sprout::Node* uiNode_ = nullptr;
    sprout::EventListenerKeyboard* keyListener_ = nullptr;
};
