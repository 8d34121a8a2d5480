#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "game/framework/OrvoBaseView.h"

class MakeClothesToolView;
class MakeClothesFengRenJiView;

// The steps of making clothes; the step only moves forward.
enum MAKECLOTHES_STEP : int32_t {
    MAKECLOTHES_STEP_START = 1,  // nothing to do yet
    MAKECLOTHES_STEP_CHALK = 2,  // trace the chalk outline
    MAKECLOTHES_STEP_CUT1 = 3,   // cut line 1 ... line 4
    MAKECLOTHES_STEP_CUT2 = 4,
    MAKECLOTHES_STEP_CUT3 = 5,
    MAKECLOTHES_STEP_CUT4 = 6,
    MAKECLOTHES_STEP_NEEDLE = 7,  // put the needle into the sewing machine
    MAKECLOTHES_STEP_THREAD = 8,  // put the thread into the sewing machine
    MAKECLOTHES_STEP_SEW = 9,     // sew the seam
    MAKECLOTHES_STEP_DECORATE = 10,
};

// The clothes-making screen: the cloth with its chalk outline ("4.csb" over "4_bj.csb") and
// the tool panel (MakeClothesToolView, z 10). The player traces the outline with chalk, cuts
// four lines with scissors (each cut is finished by animated scissors and the cut-off piece
// slides away), then the sewing machine (MakeClothesFengRenJiView) takes the needle, the thread
// and the seam, and the fitting (MakeClothesRenView) dresses the baby with decorations.
//
// Marks ("flag" children of the outline and of each cut line) hold their state in their
// opacity: 1 still to reach (invisible but hittable), 150-200 pulsing for the next one, 255
// reached.
class MakeClothesView : public OrvoBaseView {
  public:
    static constexpr const char* kBackgroundFile = "4_bj.csb";
    static constexpr const char* kLayoutFile = "4.csb";
    static constexpr float kStartDelay = 1.5f;
    // The automatic cut: the scissors move from mark to mark in this time.
    static constexpr float kCutSecondsPerMark = 0.3f;
    // A cut-off piece slides this far sideways in this time, then hides.
    static constexpr float kPieceSlide = 1024.f;
    static constexpr float kPieceSlideSeconds = 0.5f;
    // Before line 3 the cloth moves up (times the layout's y scale) so its lower half shows.
    static constexpr float kLiftPoints = 150.f;
    static constexpr float kLiftSeconds = 0.5f;
    // Opacities of a mark.
    static constexpr uint8_t kMarkPending = 1;
    static constexpr uint8_t kMarkNextLow = 150;
    static constexpr uint8_t kMarkNextHigh = 200;
    static constexpr uint8_t kMarkReached = 255;
    static constexpr const char* kMarkPicture = "4/dian1.png";
    static constexpr const char* kMarkReachedPicture = "4/dian2.png";
    // Name of the sprite of the automatic cut (a child of the UI node while it runs).
    static constexpr const char* kCutScissorsName = "jiandao_dh";

    static MakeClothesView* create();
    ~MakeClothesView() override;

    void onRun() override;
    void onExit() override;

    // Enters `step` (nothing when it is the current one) and tells the panel.
    void onChangeStep(MAKECLOTHES_STEP step);
    // The automatic cut of the current line.
    void addJianDaoAction();

    MAKECLOTHES_STEP getStep() const { return step_; }
    MakeClothesToolView* getToolView() const { return toolView_; }
    // The sewing machine from step 7 until it has removed itself (null otherwise).
    MakeClothesFengRenJiView* getFengRenJiView() const { return fengRenJi_.get(); }
    // Whether an automatic cut is running.
    bool getIsCutting() const { return cutting_; }

    // The line being traced or cut in the current step: "huaxian" in step 2, "jiandao1" ...
    // "jiandao4" in steps 3-6; null otherwise or when the layout lacks it.
    sprout::Node* getCurrentLine();
    // Its marks ("flag"), or null.
    sprout::Node* getCurrentMarks();

    // For scripts and the tour: plays out what is left of the current step at once (the line
    // traced or cut, the piece gone, the needle or thread in, the seam sewn) and enters the
    // next, until the scene is in `step`. Refused ("" on success) while a cut runs, while a
    // tool is held, or for a step behind the current one.
    std::string skipToStep(MAKECLOTHES_STEP step);
    // For scripts and the tour: the current line's marks all reached and its cut started, as
    // a finished scissors trace does (steps 3-6, not while a cut runs).
    std::string startCut();

    // Mark helpers shared with the panel.
    static void setMarkNext(sprout::Node* mark);
    static void setMarkReached(sprout::Node* mark);
    // Every mark of `flag` back to pending, shown, with its first picture.
    static void resetMarks(sprout::Node* flag);
    // True when every mark of `flag` is reached (or there are none, or no flag at all).
    static bool isLineDone(sprout::Node* flag);

  protected:
    MakeClothesView() = default;

  private:
    // The end of an automatic cut: the piece slides away and the next step begins.
    void onJianDaoFinished(sprout::Node* scissors);
    // The keys and hooks scripts use on this screen.
    void addScriptHooks();

    MakeClothesToolView* toolView_ = nullptr;
    MAKECLOTHES_STEP step_ = MAKECLOTHES_STEP_START;
    // Counted, and cleared when the machine has removed itself, so nothing reads a freed view.
    sprout::RefPtr<MakeClothesFengRenJiView> fengRenJi_;
    bool cutting_ = false;
};
