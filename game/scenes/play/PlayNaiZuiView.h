#pragma once

#include "game/framework/OrvoToolView.h"

// The pacifier picker, once for the girl (step 17) and once for the boy (step 19): a tap puts
// that pacifier in the baby's mouth, the confirm button (shown after the first pick) goes on.
class PlayNaiZuiView : public OrvoToolView {
  public:
    static constexpr const char* kLayoutFile = "1_naizui.csb";
    static PlayNaiZuiView* create();
    void onRun() override;
    void onToolClick(sprout::Touch* touch) override;

  protected:
    PlayNaiZuiView() = default;
};
