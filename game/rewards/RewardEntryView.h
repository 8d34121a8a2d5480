#pragma once

#include "game/framework/OrvoBaseView.h"

// The way in to the rewards on the home screen: four round buttons down the left edge, for the
// trophy room, the card album, the medals and the calendar. A moment after arrival it
// celebrates a trophy won since the last visit, or offers the calendar when a day is due.
class RewardEntryView : public OrvoBaseView {
  public:
    // Seconds after arrival before a waiting trophy or the calendar shows.
    static constexpr float kArrivalDelay = 1.f;

    static RewardEntryView* create();
    void onRun() override;
    bool onTouchBegan(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchEnded(sprout::Touch* touch, sprout::Event* event) override;

  protected:
    RewardEntryView() = default;
};
