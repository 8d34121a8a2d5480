#pragma once

#include "game/framework/OrvoBaseView.h"

// Pop-ups that see every touch before everything else (the rating prompt, the achievement
// score): the base's listener registered with fixed priority -4 and removed on exit. No sound
// tick runs for them.
class OrvoUIView : public OrvoBaseView {
  public:
    static constexpr int kTouchPriority = -4;

    void onEnter() override;
    void onExit() override;

  protected:
    OrvoUIView() = default;

  private:
    sprout::EventListenerTouchOneByOne* touchListener_ = nullptr;
};
