#pragma once

#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"
#include "game/framework/OrvoTouchPriority.h"

namespace sprout {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace sprout

// The top layer: particles, the screen stars, the loading curtain and a dragged item. While an
// item is dragged (a child named "drop_view") it swallows every other touch before any view
// sees it.
class OrvoEffectLayer : public sprout::Layer {
  public:
    // The drag guard sits after the pop-ups (-4) and the screenshot frame (-5), before all views.
    static constexpr int kTouchPriority = OrvoTouchPriority::kDragGuard;

    static OrvoEffectLayer* getInstance();
    // Tests and the harness only: forgets the singleton so the next launch builds a fresh one.
    static void destroyInstance();

    void onEnter() override;
    void onExit() override;
    virtual bool onTouchBegan(sprout::Touch* touch, sprout::Event* event);

    // A particle system from `file` at a world point (or at a node's world position), scaled to
    // fit the screen. It stays until the next screen change clears the layer.
    void addParticle(const char* file, const sprout::Vec2& position);
    void addParticle(const char* file, sprout::Node* node);
    // Stars popping up at random places every 0.1 s until the layer is cleared.
    void addScreenStar();

  protected:
    OrvoEffectLayer() = default;

  private:
    void addOneStar();

    sprout::EventListenerTouchOneByOne* touchListener_ = nullptr;
};
