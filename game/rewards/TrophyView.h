#pragma once

#include "game/framework/OrvoBaseView.h"

// The trophy room: won trophies in colour, the others as grey silhouettes. A won trophy can be
// dragged anywhere in the room and stays where it is put, across restarts.
class TrophyView : public OrvoBaseView {
  public:
    static constexpr const char* kBackgroundFile = "jiangbei_bj.csb";
    static constexpr const char* kLayoutFile = "jiangbei.csb";

    static TrophyView* create();
    void onRun() override;
    void showOpenTrophy();
    bool onTouchBegan(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchMoved(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchEnded(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchCancelled(sprout::Touch* touch, sprout::Event* event) override;

  protected:
    TrophyView() = default;

  private:
    sprout::Vec2 last_;
};
