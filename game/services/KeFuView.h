#pragma once

#include "game/framework/OrvoBaseView.h"

// The support pop-up: the maker's contact (part of its picture) and a close button. Modal: it
// claims every touch while open.
class KeFuView : public OrvoBaseView {
  public:
    static KeFuView* create();

    void onRun() override;
    bool onTouchBegan(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchEnded(sprout::Touch* touch, sprout::Event* event) override;

  protected:
    KeFuView() = default;
};
