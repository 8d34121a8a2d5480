#pragma once

#include <string>

#include "game/framework/OrvoBaseView.h"
#include "game/framework/OrvoReaderManager.h"

// The small privacy-policy button of the landscape screens: the children of "yinsizhengce" are
// its pictures, of which only the one tagged 2 is shown. A tap opens the policy dialog.
class YinSiZhengCeHengPingView : public OrvoBaseView {
  public:
    static constexpr int kShownTag = 2;

    static YinSiZhengCeHengPingView* create();

    void onRun() override;
    // Hides every picture of the button but the one tagged 2.
    void addAction();
    bool onTouchBegan(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchEnded(sprout::Touch* touch, sprout::Event* event) override;

  protected:
    YinSiZhengCeHengPingView() = default;
    // The button's layout, loaded and placed; the portrait twin loads its own.
    virtual sprout::Node* loadLayout();
};
