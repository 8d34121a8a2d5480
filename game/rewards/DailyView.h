#pragma once

#include "game/framework/OrvoBaseView.h"

// The seven-day calendar pop-up: a flag on every day won, today's day highlighted and its flag
// popping in. The points were added when the day was won; the calendar only shows them.
class DailyView : public OrvoBaseView {
  public:
    static constexpr const char* kLayoutFile = "daily/daily.csb";

    static DailyView* create();
    // Decides today's reward and, when one is due, shows the calendar on the pop-up layer.
    // True when it was shown.
    static bool offerToday();

    void onRun() override;
    void onInitFlag();
    bool onTouchBegan(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchEnded(sprout::Touch* touch, sprout::Event* event) override;

  protected:
    DailyView();

  private:
    sprout::Node* calendar();
};
