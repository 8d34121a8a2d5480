#pragma once

#include "game/framework/OrvoBaseView.h"

// The step-end celebration: ten balloons rise over the screen with a cheer, five at once and
// five 0.8 s later, two per column at 1/6 to 5/6 of the window width. Each balloon removes
// itself once it has risen (after 1.0 to 2.9 s); the view stays, empty.
class StepEndView : public OrvoBaseView {
  public:
    static constexpr int kBalloons = 10;
    static constexpr float kSecondWaveDelay = 0.8f;

    static StepEndView* create();

    // The end of a whole scene: the bar's next button appears and the balloons rise over
    // `scene`.
    static void celebrateSceneEnd(sprout::Node* scene);

    void onRun() override;

  protected:
    StepEndView() = default;
};
