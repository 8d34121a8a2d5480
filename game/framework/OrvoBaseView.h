#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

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
// running scene the view gets its own swallowing touch listener (scene-graph priority) bound
// to the virtual handlers below and a 0.05 s tick that throttles its feedback sounds.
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

  protected:
    OrvoBaseView() = default;
    // Creates the one-by-one swallowing listener bound to the virtual handlers.
    sprout::EventListenerTouchOneByOne* makeTouchListener();

  private:
    int effectTick_ = 0;
    sprout::Node* clickNode_ = nullptr;
    sprout::Node* uiNode_ = nullptr;
    sprout::Node* uiBgNode_ = nullptr;
    bool isClose_ = false;
    sprout::Node* callbackNode_ = nullptr;
};
