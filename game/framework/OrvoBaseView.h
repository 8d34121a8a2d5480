#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "game/framework/OrvoDesignSize.h"
#include "game/framework/OrvoReaderManager.h"
#include "game/framework/OrvoTouchPriority.h"

namespace sprout {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace sprout

// How a pop-up is added and removed. The game uses only the pop: the pop-up's UI node scales in
// from 0 with an overshoot and out to 0 with a wind-up.
enum ADD_UI_TYPE : int32_t {
    ADD_UI_POP = 1,
};

// Base of every view: the whole content is built by onRun() during creation; once in the
// running scene the view gets its own swallowing touch listener bound to the virtual handlers
// below (scene-graph priority unless the view chose a fixed one, OrvoTouchPriority) and a
// 0.05 s tick that throttles its feedback sounds.
class OrvoBaseView : public sprout::Node {
  public:
    static OrvoBaseView* create();
    // Removes the script keys and hooks the view registered as their owner.
    ~OrvoBaseView() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual void updateEffect(float dt);
    virtual void onRun();
    virtual bool onTouchBegan(sprout::Touch* touch, sprout::Event* event);
    virtual void onTouchMoved(sprout::Touch* touch, sprout::Event* event);
    virtual void onTouchEnded(sprout::Touch* touch, sprout::Event* event);
    virtual void onTouchCancelled(sprout::Touch* touch, sprout::Event* event);
    virtual sprout::Node* getClickNode();
    virtual void setClickNode(sprout::Node* node);
    virtual sprout::Node* getUINode();
    virtual void setUINode(sprout::Node* node);
    virtual sprout::Node* getUIBgNode();
    virtual void setUIBgNode(sprout::Node* node);
    virtual sprout::Node* getCallbackNode();
    virtual void setCallbackNode(sprout::Node* node);
    virtual bool getIsClose();
    virtual void setIsClose(bool close);

    // Plays `file` once, at most once per ten ticks (0.5 s) and not in the first 0.5 s.
    void onPlayEffect(std::string file);

    // True when `node` is shown (itself visible, opacity not 0, every ancestor visible) and the
    // world point lies inside its bounding box. Null nodes are never hit.
    bool getIsClickNode(sprout::Node* node, const sprout::Vec2& point);
    // The same visibility rules; true when a square of side `size` centred on the point
    // overlaps the node's bounding box.
    bool getIsClickNodeRect(sprout::Node* node, const sprout::Vec2& point, float size);
    // The sibling named "yingzi" with the node's tag (its shadow), or null.
    sprout::Node* getYingZi(sprout::Node* node);

    // Adds the grey backdrop "grayLayer", fading in over 0.5 s.
    void addGrayLayer();
    // Adds `view` as a child and pops its UI node in.
    void addSUINode(sprout::Node* view, ADD_UI_TYPE type);
    // Pops `view`'s UI node out, calls `done`, then removes `view`. A view already closing is
    // left alone.
    void removeSUINode(sprout::Node* view, ADD_UI_TYPE type, const std::function<void()>& done);

    int getEffectTick() const { return effectTick_; }

    // ---- layouts ----
    // Loads a layout by its placement and scale codes for the design size, adds it to the view
    // and makes it the UI node (or the UI background node).
    sprout::Node* loadUINode(const std::string& file, ALIGNTYPE align = ALIGN_CENTER,
                             SCALETYPE scale = SCALE_SMALL, OrvoDesignSize design = kScreenDesign);
    sprout::Node* loadUIBgNode(const std::string& file, ALIGNTYPE align = ALIGN_CENTER,
                               SCALETYPE scale = SCALE_BIG, OrvoDesignSize design = kScreenDesign);
    // A screen's two layouts in one call: the full-screen background (centred, covering) as the
    // UI background node, then the content (centred, fitting) as the UI node.
    void loadBackgroundAndLayout(const std::string& background, const std::string& layout,
                                 OrvoDesignSize design = kScreenDesign);

    // ---- touches ----
    // The child of `parent` (the UI node when null) named by the first of `names`, in list
    // order, that getIsClickNode hits at `point`; null when none is.
    sprout::Node* getClickButton(const std::vector<std::string>& names, const sprout::Vec2& point,
                                 sprout::Node* parent = nullptr);

    // One claimed touch at a time. claimTouch makes `node` the click node of `touch` unless
    // the view still holds another claimed touch (then it claims nothing and returns false).
    // claimTouchOfFinger is for views that follow several fingers at once: each touch keeps its
    // own node. releaseTouch hands back the node recorded for this very touch (null for a
    // touch the view did not claim) and forgets it, so a release acts on its own node only.
    bool claimTouch(sprout::Touch* touch, sprout::Node* node);
    void claimTouchOfFinger(sprout::Touch* touch, sprout::Node* node);
    sprout::Node* releaseTouch(sprout::Touch* touch);
    bool holdsClaimedTouch() const { return !claims_.empty(); }
    bool isClaimedTouch(sprout::Touch* touch) const;
    // A view that is closing (the close flag) claims every new touch and ignores it, so nothing
    // starts on a view that is going and nothing beneath reacts meanwhile:
    //   if (ignoreTouchWhileClosing()) return true;   // first in onTouchBegan
    bool ignoreTouchWhileClosing() { return getIsClose(); }

  protected:
    OrvoBaseView() = default;
    // Creates the one-by-one swallowing listener bound to the virtual handlers.
    sprout::EventListenerTouchOneByOne* makeTouchListener();
    // The listener's priority, chosen before the view enters: OrvoTouchPriority::
    // kTouchSceneGraph (the default: bound to the view, served in drawing order) or a fixed
    // priority of that table (registered on enter, removed on exit). `effectTick` says
    // whether the sound-throttling tick runs (pop-ups and lists have none).
    void setTouchPriority(int priority, bool effectTick);
    int getTouchPriority() const { return touchPriority_; }

  private:
    int touchPriority_ = OrvoTouchPriority::kTouchSceneGraph;
    bool runsEffectTick_ = true;
    sprout::EventListenerTouchOneByOne* fixedListener_ = nullptr;
    std::map<int, sprout::Node*> claims_;
    int effectTick_ = 0;
    sprout::Node* clickNode_ = nullptr;
    sprout::Node* uiNode_ = nullptr;
    sprout::Node* uiBgNode_ = nullptr;
    bool isClose_ = false;
    sprout::Node* callbackNode_ = nullptr;
};
