#pragma once

#include "game/framework/OrvoBaseView.h"

// Pop-ups that see every touch before everything else (the rating prompt, the achievement
// score). SUIView is the same view for the exit dialog, the cross-promotion page and the
// privacy-policy dialog: both are an OrvoBaseView whose listener has the fixed modal priority
// (OrvoTouchPriority::kModalPopup, registered on enter, removed on exit) and no sound tick.
class OrvoUIView : public OrvoBaseView {
  public:
    static constexpr int kTouchPriority = OrvoTouchPriority::kModalPopup;

    void onEnter() override;
    void onExit() override;

  protected:
    OrvoUIView();
};
