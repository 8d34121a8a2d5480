#pragma once

#include "game/framework/OrvoBaseView.h"

// The support button in the top-right corner of the home screen; a tap opens the support
// pop-up.
class KeFuBtnView : public OrvoBaseView {
  public:
    static KeFuBtnView* create();

    void onRun() override;
    bool onTouchBegan(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchEnded(sprout::Touch* touch, sprout::Event* event) override;

  protected:
    KeFuBtnView() = default;
};
