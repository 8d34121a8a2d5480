#pragma once

#include "game/framework/OrvoToolView.h"

// The toy chooser: slides in from the right once the toy is in the tub. Tapping a toy puts its
// picture in the tub; the confirm button shows from the first choice on and leads to step 13.
class BatheWanJuView : public OrvoToolView {
  public:
    static constexpr const char* kLayoutFile = "2_wanju.csb";
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kSlideDistance = 200.f;
    static constexpr float kFirstChoiceDelay = 0.5f;
    static constexpr float kChoiceStagger = 0.2f;
    static constexpr float kChoiceGrow = 0.3f;

    static BatheWanJuView* create();

    void onRun() override;
    void onToolClick(sprout::Touch* touch) override;

  protected:
    // Named after its class, so that scripts can find it.
    BatheWanJuView() { setName("BatheWanJuView"); }
};
