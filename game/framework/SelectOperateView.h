#pragma once

#include "engine/base/Vec2.h"
#include "game/framework/OrvoBaseView.h"

// The selection frame of a placed item, a child of the item (it moves, turns and scales with
// it). While it exists it claims every touch that reaches it:
//
// - a drag that began on the item moves it; reaching or crossing the edge of the allowed
//   rectangle hides the item, and the release then removes it;
// - a drag that began anywhere else resizes (the larger of the two axis ratios of the finger's
//   distance from the item, clamped to 0.5-2) and turns it (the finger's angle around the
//   item since touch-down);
// - a release within 30 points of the press on each axis removes the frame.
class SelectOperateView : public OrvoBaseView {
  public:
    static constexpr float kMinScale = 0.5f;
    static constexpr float kMaxScale = 2.f;
    static constexpr float kTapDistance = 30.f;

    static SelectOperateView* create();

    void onRun() override;
    void onExit() override;
    bool onTouchBegan(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchMoved(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchEnded(sprout::Touch* touch, sprout::Event* event) override;

    virtual sprout::Vec2 getLeftBottom();
    virtual void setLeftBottom(sprout::Vec2 point);
    virtual sprout::Vec2 getRightTop();
    virtual void setRightTop(sprout::Vec2 point);

    void onMove(sprout::Touch* touch);
    void onRotation(sprout::Touch* touch);
    void onScale(sprout::Touch* touch);
    // The angle of `point` (in the coordinates of the item's parent) around the item's
    // position: degrees clockwise from the positive x axis, in [0, 360).
    float getRotation(sprout::Vec2 point);
    using sprout::Node::getRotation;

  protected:
    SelectOperateView() = default;

  private:
    // The selected item (the frame's parent), and a world point in the item's parent space.
    sprout::Node* getItem() const { return getParent(); }
    sprout::Vec2 toItemParent(const sprout::Vec2& world) const;

    float startScale_ = 0.f;
    sprout::Vec2 touchStart_;
    float startAngle_ = 0.f;
    sprout::Vec2 leftBottom_;
    sprout::Vec2 rightTop_;
};
