#pragma once

#include "engine/scene/NodeGrid.h"

namespace sprout {
class Event;
class Touch;
}  // namespace sprout

// The curtain over a screen change: a backdrop and the logo fading in, swallowing every touch
// so that nothing beneath reacts; onClear() dissolves it in tiles and removes it.
class LoadingView : public sprout::NodeGrid {
  public:
    static LoadingView* create();

    void onEnter() override;
    // Tiles fade out towards the top-right corner over 1.5 s (8 x 8), then the view goes.
    void onClear();

    virtual bool onTouchBegan(sprout::Touch* touch, sprout::Event* event);
    virtual void onTouchMoved(sprout::Touch* touch, sprout::Event* event);
    virtual void onTouchEnded(sprout::Touch* touch, sprout::Event* event);
    virtual void onTouchCancelled(sprout::Touch* touch, sprout::Event* event);

  protected:
    LoadingView() = default;
};
