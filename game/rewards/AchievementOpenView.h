#pragma once

#include "game/framework/OrvoBaseView.h"

// The level-up celebration: the won medal grows in under a turning glow, pulses, then spins
// and flies, shrinking, into the achievement slot of the button bar with a trail of sparks.
// The view removes itself after 5 s; touches pass through it.
class AchievementOpenView : public OrvoBaseView {
  public:
    static constexpr const char* kLayoutFile = "chengjiu/chengjiu_open.csb";
    static constexpr float kDuration = 5.f;

    static AchievementOpenView* create();
    void onRun() override;
    void setAchievementOpen(int id, int fromX, int fromY);
    void addGuang();
    bool onTouchBegan(sprout::Touch* touch, sprout::Event* event) override;

    int getOpenId() const { return openId_; }

  protected:
    AchievementOpenView();

  private:
    int openId_ = 0;
};
