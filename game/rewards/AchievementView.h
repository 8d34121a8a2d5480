#pragma once

#include "game/framework/OrvoBaseView.h"

// The achievement screen, a pop-up: the progress towards the next medal, the current and the
// next medal, every medal of the ladder (grey covers on those not yet won) and, under the
// selected medal's sparkle, the item it gives.
class AchievementView : public OrvoBaseView {
  public:
    static constexpr const char* kLayoutFile = "chengjiu/chengjiu.csb";
    static constexpr const char* kSelectParticle = "faguang.plist";

    static AchievementView* create();
    // "chengjiu/jiangzhang" + id + ".png".
    static std::string medalPicture(int id);

    void onEnter() override;
    void onExit() override;
    void onRun() override;
    void changeNum();
    void changeIcon();
    void onClickAchievement(int id);
    bool onTouchBegan(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchEnded(sprout::Touch* touch, sprout::Event* event) override;

    int getSelected() const { return selected_; }

  protected:
    AchievementView();

  private:
    sprout::Node* part(const char* name);
    int selected_ = 0;
};
