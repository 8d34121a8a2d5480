#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace sprout {
class Node;
}

class SelectOperateView;

// Keeps the selection frame of the one placed item that is selected (none at first).
class SelectOperateManager {
  public:
    static SelectOperateManager* getInstance();
    // Tests and the harness only: forgets the singleton.
    static void destroyInstance();

    // Selects `item`: the previous frame goes, a new frame surrounds the item and the item is
    // drawn above its siblings. The allowed rectangle (lower-left and upper-right corners, in
    // the coordinates of the item's parent) is where the item may be moved without being
    // removed.
    void addSelectOperate(sprout::Node* item, sprout::Vec2 leftBottom, sprout::Vec2 rightTop);
    // Forgets the current frame without touching it (the frame's exit calls it).
    void clearSelectOperate();
    // The current frame, or null.
    SelectOperateView* getSelectOperate() const { return current_.get(); }

  private:
    SelectOperateManager() = default;

    // Held so that a frame that never entered the scene cannot leave a dangling pointer.
    sprout::RefPtr<SelectOperateView> current_;
};
