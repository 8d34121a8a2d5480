#pragma once

#include "game/framework/OrvoToolView.h"
#include "game/scenes/repairclothes/RepairClothesView.h"

// The clothes repair's tool panel, at the bottom left: the spray gun ("penshuiqiang") in step
// 2, the new button ("niukou") in step 5 and the patch ("butie") in step 6. Only the tool of
// the scene's current step can be dragged.
class RepairClothesToolView : public OrvoToolView {
  public:
    static constexpr const char* kLayoutFile = "3_ui.csb";
    // Working points of the held tools, as fractions of the copy's shown size from the finger.
    static constexpr float kSprayX = -0.72f;
    static constexpr float kSprayY = 0.32f;
    static constexpr float kPieceX = -0.3f;
    static constexpr float kPieceY = 0.3f;
    // Each move of the spray over the dirt takes this much opacity off it.
    static constexpr int kSprayStep = 2;

    static RepairClothesToolView* create();

    void onRun() override;
    bool onToolDropBegan(sprout::Touch* touch) override;
    void onToolDropMoved(sprout::Touch* touch) override;
    void onToolDropEnded(sprout::Touch* touch) override;

    // Hides every tool, then brings in the tool of `step` (none for steps without one).
    void onChangeStep(REPAIRCLOTHES_STEP step);
    void addPenShuiQiang();
    void addNiuKou();
    void addBuTie();

    // A tool of the panel by name, or null.
    sprout::Node* getTool(const std::string& name);

  protected:
    RepairClothesToolView() = default;

  private:
    RepairClothesView* getScene();
    // The slide-in from the mirrored position, then the wobble.
    void bringIn(const std::string& name);
};
