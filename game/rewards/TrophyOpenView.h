#pragma once

#include "game/framework/OrvoBaseView.h"

// The trophy celebration: the new trophy grows in under a turning glow with flowers and a
// chime, pulses, and after 4 s the trophy room opens. While it plays it takes every touch, so
// nothing beneath can lead elsewhere first.
class TrophyOpenView : public OrvoBaseView {
  public:
    static constexpr const char* kLayoutFile = "jiangbei_open.csb";
    static constexpr float kDuration = 4.f;

    static TrophyOpenView* create();
    void onRun() override;
    void onJiangBei();
    bool onTouchBegan(sprout::Touch* touch, sprout::Event* event) override;

    int getTrophyId() const { return trophy_; }

  protected:
    TrophyOpenView();

  private:
    int trophy_ = 0;
};
