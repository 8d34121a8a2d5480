#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/scene/MotionStreak.h"
#include "engine/scene/Sprite.h"
#include "game/framework/OrvoBaseView.h"

// What happens to the drop node once its copy has flown back onto it.
enum DROP_NODE_VISIBLE : int32_t {
    // The drop node and its shadow are shown again (the value the game uses).
    DROP_NODE_SHOW = 0,
    // The drop node stays hidden.
    DROP_NODE_HIDE = 1,
};

// A view that lifts one of its nodes (the drop node) out of the scene as a floating copy: the
// copy follows the finger in the effect layer under the name "drop_view" while the node is
// hidden, and on release flies back onto the node, which then shows again. While the copy
// exists the effect layer swallows every new touch, so no second drag can start meanwhile.
//
// A drag in three calls, made from the subclass's own touch handlers:
//
//   setDropNode(tool);
//   onDropBegin(touch, "", false, false);   // touch-down
//   onDropMove(touch);                      // each move
//   onDropEnd(touch);                       // release: 0.3 s flight back
class OrvoDropView : public OrvoBaseView {
  public:
    // Picture name that asks onDropBegin for a copy with two levels of children.
    static constexpr const char* kReaderCopy = "reader";
    // Z-order and name of the dragged copy in the effect layer.
    static constexpr int kDropZOrder = 100;
    static constexpr const char* kDropName = "drop_view";
    // Duration of the flight back.
    static constexpr float kFlyBackSeconds = 0.3f;

    static OrvoDropView* create();
    ~OrvoDropView() override;

    // A view that leaves the scene during a drag takes its copy (and trail) out of the effect
    // layer, whose drag guard would otherwise swallow every later touch; the drop node is
    // shown again.
    void onExit() override;

    // Called by onDropEnd; lets the copy fly back and shows the drop node again.
    virtual void onDropEndCallBack(sprout::Touch* touch);
    virtual sprout::Node* getDropNode();
    virtual void setDropNode(sprout::Node* node);
    virtual sprout::Sprite* getDropingView();
    virtual void setDropingView(sprout::Sprite* view);

    // Plays "drop_music.mp3" and puts a copy of the drop node under the finger: `file` empty
    // copies the node with its children, "reader" with two levels of children, any other name
    // shows that picture instead. The drop node (and its shadow) is hidden unless
    // `keepVisible`; `withStreak` adds a white trail behind the copy.
    void onDropBegin(sprout::Touch* touch, std::string file, bool keepVisible, bool withStreak);
    // The copy (and its trail) follows the touch.
    void onDropMove(sprout::Touch* touch);
    // onDropEndCallBack, then the trail goes.
    void onDropEnd(sprout::Touch* touch);
    // Flies the copy back onto the drop node in 0.3 s, removes it, restores the drop node's
    // visibility by `visible` and forgets the drop node. Without a copy the landing happens
    // at once.
    void onRemoveDropView(DROP_NODE_VISIBLE visible);
    // A flat visual copy of `node`: a sprite for a sprite or a render texture (its current
    // picture), an empty node of the same size and anchor for anything else.
    sprout::Node* addReaderDropView(sprout::Node* node);

    // The working point of the held tool: the touch location moved by (fx, fy) times the
    // copy's shown size, where the head of the held tool is drawn. The touch location alone
    // while there is no copy.
    sprout::Vec2 getDropWorkPoint(sprout::Touch* touch, float fx, float fy);
    // The trail of the current drag, or null.
    sprout::MotionStreak* getStreak();

  protected:
    OrvoDropView() = default;

  private:
    // The copy addReaderDropView makes, before it takes the original's name and tag.
    sprout::Node* copyOfReaderNode(sprout::Node* node);
    // Copy of the drop node itself for onDropBegin (null when there is no drop node).
    sprout::Sprite* makeNodeCopy(bool twoLevels);
    void removeStreak();
    // The landing: `copy` leaves, the drop node is shown or hidden, then forgotten.
    void onDropLanded(sprout::Sprite* copy, DROP_NODE_VISIBLE visible);

    sprout::RefPtr<sprout::MotionStreak> streak_;
    sprout::RefPtr<sprout::Node> dropNode_;
    sprout::RefPtr<sprout::Sprite> dropingView_;
};
