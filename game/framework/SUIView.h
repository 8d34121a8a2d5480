#pragma once

#include "game/framework/OrvoBaseView.h"

// Pop-ups that see every touch before everything else (the exit dialog, the cross-promotion
// page, the privacy-policy dialog). OrvoUIView is the same view for the rating prompt and the
// achievement score: both are an OrvoBaseView whose listener has the fixed modal priority
// (OrvoTouchPriority::kModalPopup, registered on enter, removed on exit) and no sound tick.
class SUIView : public OrvoBaseView {
  public:
    static constexpr int kTouchPriority = OrvoTouchPriority::kModalPopup;

    void onEnter() override;
    void onExit() override;

  protected:
    SUIView();
};
