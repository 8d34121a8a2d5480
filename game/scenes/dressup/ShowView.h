#pragma once

#include <functional>

#include "engine/base/Vec2.h"
#include "game/scenes/dressup/SaveFaceView.h"

// The show screen: both babies in everything chosen in the dress-up scene (a baby without a
// dress keeps its bathrobe). The player drags a baby or the toy to arrange the picture and
// taps one to mirror it; the button bar's save button photographs the screen. Positions and
// mirroring are not kept between visits.
class ShowView : public SaveFaceView {
  public:
    // A release within this many points of the press, on each axis, is a tap.
    static constexpr int kTapDistance = 10;
    // The "you may also like" panel opens this long after the screen.
    static constexpr float kPanelDelay = 1.3f;

    static ShowView* create();

    // The "you may also like" panel of the cross-promotion views, added to the pop-up layer
    // 1.3 s after the show screen opens. Until the cross-promotion views install it, nothing
    // opens.
    using PanelFactory = std::function<sprout::Node*()>;
    static void setCaiNiXiHuanFactory(PanelFactory factory);

    void onRun() override;
    bool onTouchBegan(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchMoved(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchEnded(sprout::Touch* touch, sprout::Event* event) override;

    const sprout::Vec2& getTouchStart() const { return touchStart_; }
    const sprout::Vec2& getTouchLast() const { return touchLast_; }

  protected:
    ShowView() = default;

  private:
    void addCaiNiXiHuan();

    sprout::Vec2 touchStart_;
    sprout::Vec2 touchLast_;
};
