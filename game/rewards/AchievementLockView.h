#pragma once

#include "game/framework/OrvoBaseView.h"

// The lock badge on an item the medal ladder still holds back: the padlock picture at the view's
// origin. It takes no touches (the list or scene under it decides what a tap does).
class AchievementLockView : public OrvoBaseView {
  public:
    static constexpr const char* kName = "achievement_lock";
    static constexpr const char* kPicture = "lock_achievement.png";

    static AchievementLockView* create();
    void onRun() override;
    bool onTouchBegan(sprout::Touch* touch, sprout::Event* event) override;

  protected:
    AchievementLockView() = default;
};
