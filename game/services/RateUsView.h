#pragma once

#include "game/framework/OrvoBaseView.h"

// The rate-us button in the bottom-right corner of the home screen: a tap sends the player to
// the platform's rating action. The button stays.
class RateUsView : public OrvoBaseView {
  public:
    static RateUsView* create();

    void onRun() override;
    bool onTouchBegan(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchEnded(sprout::Touch* touch, sprout::Event* event) override;

  protected:
    RateUsView() = default;
};
