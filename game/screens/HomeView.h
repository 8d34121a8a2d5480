#pragma once

#include "game/framework/OrvoBaseView.h"

// The title page after the logo: the two babies blinking under the title, a pulsing start that
// leads to the map, and the maker's service buttons (rate us, support, privacy policy).
class HomeView : public OrvoBaseView {
  public:
    static constexpr float kStartScale = 0.73f;
    static constexpr float kStartDelay = 1.25f;

    static constexpr const char* kBackgroundFile = "kaichang_bj.csb";
    static constexpr const char* kLayoutFile = "kaichang.csb";

    static HomeView* create();

    void onRun() override;
    // The eyelids of the two babies close for 0.1 s at their own rhythms.
    void onEye();
    // The title drops in and wobbles every 5 s; start pulses.
    void addAnimate();
    // Sound, particles and a squash on start, then the map after 1.25 s.
    void onStart();
    bool onTouchBegan(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchEnded(sprout::Touch* touch, sprout::Event* event) override;

  protected:
    HomeView() = default;

  private:
    sprout::Node* content(const char* name);
};
