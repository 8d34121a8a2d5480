#pragma once

#include "game/framework/OrvoBaseView.h"
#include "game/framework/OrvoScreenManager.h"

// The map of the six game steps. Each step is a button ("step") with a caption ("level"), both
// tagged with the step number; tapping either opens that step's screen.
class MapView : public OrvoBaseView {
  public:
    static constexpr float kSelectDelay = 0.3f;

    static constexpr const char* kBackgroundFile = "ditu_bj.csb";
    static constexpr const char* kLayoutFile = "ditu.csb";

    static MapView* create();
    // The screen that the step with this tag opens; SCENE_NONE for a tag outside 1-6.
    static CURRENTSCENE sceneForStep(int tag);

    void onRun() override;
    bool onTouchBegan(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchEnded(sprout::Touch* touch, sprout::Event* event) override;
    // Squashes the node (and the step of a caption), then opens its screen after 0.3 s.
    void onSeleteScene(sprout::Node* node);

  protected:
    MapView() = default;
};
