#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Vec2.h"
#include "game/framework/OrvoDropView.h"

// Where a tool sat in its panel's layout, recorded when the panel enters the scene.
struct TOOLPOSITION {
    // The group's name immediately followed by the tool's name ("tool1" + "tuoba").
    std::string name;
    int32_t tag = 0;
    sprout::Vec2 position;
    float rotation = 0.f;

    // Whether this is the record of `tool` in `group` (compared without building the name).
    bool isOf(std::string_view group, std::string_view tool) const {
        return name.size() == group.size() + tool.size() &&
               std::string_view(name).substr(0, group.size()) == group &&
               std::string_view(name).substr(group.size()) == tool;
    }
};

// When a press on a tool may become a drag.
enum TOOL_DROP_TYPE : int32_t {
    // At the moment of touch-down.
    TOOL_DROP_ON_PRESS = 1,
};

// A panel of tools laid out in a scene file: its UI node has a child "tool" whose children are
// groups ("tool1") of tools. The panel owns the touch protocol and hands each phase to hooks
// that the scene's panel class overrides:
//
// - touch-down on a tool (the one drawn on top; "yingzi" and "noclick" never take a press)
//   makes it the click node and asks onToolDropBegan whether it starts a drag now;
// - a drag goes on through onToolDropMoved and ends with onToolDropEnded;
// - a press that did not become a drag and is released within 50 window points on each axis
//   is a tap (onToolClick), except on a node named "bg", which only stops the search.
//
// A panel class, in outline:
//
//   bool onToolDropBegan(Touch* t) override {
//       if (getClickNode()->getName() != "tuoba") return false;   // not this step's tool
//       setDropNode(getClickNode());
//       onDropBegin(t, "", false, false);
//       return true;
//   }
//   void onToolDropMoved(Touch* t) override {
//       if (getDropNode() && getDropingView()->isVisible()) {
//           Vec2 p = getDropWorkPoint(t, -0.25f, -0.1f);          // the mop's head
//           ... test p against the scene's targets, change them ...
//       }
//       onDropMove(t);
//   }
//   void onToolDropEnded(Touch* t) override {
//       if (!getDropNode()) return;
//       ... advance the scene when its step is done ...
//       onDropEnd(t);
//   }
class OrvoToolView : public OrvoDropView {
  public:
    // Release farther than this from the press (window points, per axis) is not a tap.
    static constexpr int kTapDistance = 50;

    static OrvoToolView* create();

    void onEnter() override;
    bool onTouchBegan(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchMoved(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchEnded(sprout::Touch* touch, sprout::Event* event) override;

    // Hooks. onToolDropBegan answers whether the pressed tool (the click node) started a drag.
    virtual bool onToolDropBegan(sprout::Touch* touch);
    virtual void onToolDropMoved(sprout::Touch* touch);
    virtual void onToolDropEnded(sprout::Touch* touch);
    // A tap on the click node.
    virtual void onToolClick(sprout::Touch* touch);
    virtual void onCloseHeZi(std::string name);
    virtual bool getIsVertical();
    virtual void setIsVertical(bool vertical);
    virtual TOOL_DROP_TYPE getDropType();
    virtual void setDropType(TOOL_DROP_TYPE type);

    // Every tool back in its recorded place, shown, opaque and white; every box closed.
    void onInitTool();
    // The box and shadow pass of onInitTool: open boxes ("...kai") hidden, closed ones
    // ("...guan") shown, each shadow as visible as its tool. `clicked` does not change the pass.
    void onDecodeHeZiState(sprout::Node* clicked);
    // An endless wobble on the click node; its shadow is hidden.
    void onToolClickShake();

    const std::vector<TOOLPOSITION>& getToolPositions() const { return toolPositions_; }
    const sprout::Vec2& getTouchStart() const { return touchStart_; }

  protected:
    OrvoToolView() = default;

    // The groups under "tool" (none when the layout lacks it).
    const std::vector<sprout::Node*>& getToolGroups();

  private:
    sprout::Vec2 touchStart_;
    std::vector<TOOLPOSITION> toolPositions_;
    bool isVertical_ = false;
    TOOL_DROP_TYPE dropType_{};
};
