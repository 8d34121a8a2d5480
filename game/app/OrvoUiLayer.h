#pragma once

#include "game/framework/OrvoBaseView.h"

// The pop-up layer, above the button bar. Pop-ups that must not sit beside an advertisement
// hide the banner while they are open and ask for it again when they close.
class OrvoUiLayer : public OrvoBaseView {
  public:
    static OrvoUiLayer* getInstance();
    // Tests and the harness only: forgets the singleton so the next launch builds a fresh one.
    static void destroyInstance();

    // Adds the pop-up and hides the banner if it was shown (remembering that it was).
    void addHideBannerUI(sprout::Node* view);
    // Removes the pop-up and shows the banner again if it was shown when the pop-up came.
    void removeHideBannerUI(sprout::Node* view);

    bool getBannerWasVisible() const { return bannerWasVisible_; }

  protected:
    OrvoUiLayer() = default;

  private:
    bool bannerWasVisible_ = false;
};
