#pragma once

#include "game/framework/OrvoToolView.h"

// The doll picker: four dolls slide in at the right; a tap puts that doll in the scene's
// "wawa" place, the confirm button (shown after the first pick) goes on to the pacifiers.
class PlayWaWaView : public OrvoToolView {
  public:
    static constexpr const char* kLayoutFile = "1_wawa.csb";
    static PlayWaWaView* create();
    void onRun() override;
    void onToolClick(sprout::Touch* touch) override;

  protected:
    PlayWaWaView() = default;
};
