#pragma once

#include "game/framework/OrvoToolView.h"

// The five category buttons of the dress-up scene ("5_ui.csb", bottom right): "toufa" (hair),
// "yifu" (dress), "xiezi" (shoes), "shouchi" (hand-held item), "wanju" (toy). A tap wobbles the
// button, fills the item list with the category and moves the panel left to make room.
class DressUpToolView : public OrvoToolView {
  public:
    // How far the panel moves left (times the UI node's horizontal scale) and in what time.
    static constexpr float kShiftX = -100.f;
    static constexpr float kShiftSeconds = 0.5f;

    static DressUpToolView* create();

    void onRun() override;
    void onToolClick(sprout::Touch* touch) override;

  protected:
    DressUpToolView() = default;
};
