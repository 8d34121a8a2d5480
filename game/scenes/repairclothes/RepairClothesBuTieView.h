#pragma once

#include "game/framework/OrvoToolView.h"

// The patch chooser: a panel at the bottom right with one icon per patch picture (the icon's
// tag is the patch number). Each tap puts that patch on the outfit; the confirm button, shown
// after the first pick, finishes the scene and takes the panel away.
class RepairClothesBuTieView : public OrvoToolView {
  public:
    static constexpr const char* kLayoutFile = "3_butie.csb";
    // The panel slides in from this far right (design points) in kSlideSeconds.
    static constexpr float kSlideFrom = 200.f;
    static constexpr float kSlideSeconds = 0.5f;
    // The first icon grows in after kIconDelay, each next one kIconStagger later.
    static constexpr float kIconDelay = 0.5f;
    static constexpr float kIconStagger = 0.2f;
    static constexpr float kIconGrowSeconds = 0.3f;

    static RepairClothesBuTieView* create();

    void onRun() override;
    void onToolClick(sprout::Touch* touch) override;

  protected:
    RepairClothesBuTieView() = default;
};
