#pragma once

#include <cstdint>
#include <string>

#include "game/framework/OrvoBaseView.h"

class RepairClothesToolView;

// The steps of the clothes repair, in the order they are played.
enum REPAIRCLOTHES_STEP : int32_t {
    REPAIRCLOTHES_START = 1,      // nothing to do yet
    REPAIRCLOTHES_PENSHUI = 2,    // spray the dirt off
    REPAIRCLOTHES_POBU = 3,       // tap the tear: patch and stitch it
    REPAIRCLOTHES_NIUKOU_PO = 4,  // tap the broken button: it drops off
    REPAIRCLOTHES_NIUKOU = 5,     // drag the new button on, then sew it
    REPAIRCLOTHES_BUTIE = 6,      // drag the patch on, then choose its picture
    REPAIRCLOTHES_END = 7,        // finished: balloons and the next button
};

// The clothes-repair screen, played twice: the girl's outfit (SCENE_REPAIR_NV), then the boy's
// (SCENE_REPAIR_NAN); the current screen chooses the layout. The player sprays the dirt away,
// patches the tear, pulls off the broken button, sews on a new one and puts on a patch. The
// tool panel (RepairClothesToolView) follows the step; the tear and the broken button answer
// taps in any step. Each finished task moves the scene on to the first task still open, so
// tasks finished out of order never send it back.
class RepairClothesView : public OrvoBaseView {
  public:
    static constexpr const char* kBackgroundFile = "3_bj.csb";
    static constexpr const char* kGirlFile = "3_nv.csb";
    static constexpr const char* kBoyFile = "3_nan.csb";
    // Step 2 begins this long after the scene starts.
    static constexpr float kStartDelay = 1.5f;
    // A finished task moves the scene on after this long.
    static constexpr float kStepDelay = 0.5f;
    // The broken button falls this far (design points) while it fades.
    static constexpr float kBrokenButtonDrop = 100.f;

    static RepairClothesView* create();
    // The layout of the outfit on the current screen (the boy's on SCENE_REPAIR_NAN).
    static const char* outfitFile();

    void onRun() override;
    bool onTouchBegan(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchEnded(sprout::Touch* touch, sprout::Event* event) override;

    // Enters `step`; the current step again does nothing.
    void onChangeStep(REPAIRCLOTHES_STEP step);
    REPAIRCLOTHES_STEP getStep() const { return step_; }
    RepairClothesToolView* getToolView() const { return toolView_; }

    // The patching task mended the tear.
    void addRepeairPoBu();
    // The sewing task sewed the new button on.
    void addRepeairNiuKou();
    // The patch chooser picked patch `number` ("3/butie<number>.png").
    void addBuTie(int number);
    // The spraying progress bar in and out.
    void addJinDu();
    void removeJinDu();

    // The first step whose task is still open (6 once the dirt, tear and both buttons are done).
    REPAIRCLOTHES_STEP getOpenStep();
    // Enters the first open step, unless the scene is already there or beyond.
    void onNextOpenStep();
    // onNextOpenStep after kStepDelay.
    void onNextOpenStepLater();

    // A node of the outfit's layout ("hui", "jindu/pro", "tishi/tishi_pobu"), or null.
    sprout::Node* getPart(const std::string& path);

  protected:
    RepairClothesView() = default;

  private:
    // The keys and hooks scripts and the tour use ("step", "repair.step", ...).
    void addScriptHooks();
    // Leaves every task before `step` as the player leaves it when it is done.
    void finishTasksBefore(REPAIRCLOTHES_STEP step);

    REPAIRCLOTHES_STEP step_ = REPAIRCLOTHES_START;
    RepairClothesToolView* toolView_ = nullptr;  // a child of the view
};
