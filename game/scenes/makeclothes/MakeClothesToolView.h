#pragma once

#include "game/framework/OrvoToolView.h"
#include "game/scenes/makeclothes/MakeClothesView.h"

// The clothes-making tool panel ("4_ui.csb", centre-bottom): one tool at a time flies in for
// the step that needs it: chalk "fenbi" (step 2), scissors "jiandao" (steps 3-6), needle "zhen"
// (step 7), thread "xian" (step 8).
//
// - Chalk and scissors trace the current line: the working point (the chalk's point, the
//   scissors' blades) must reach the marks in order within one drag. Chalk draws a segment
//   between each two marks; a finished scissors trace starts the automatic cut.
// - Needle and thread are dropped on the sewing machine's "fengrenji" / "zhen" and
//   "fengrenji" / "xian": the needle only on its own place, the thread only on its own.
class MakeClothesToolView : public OrvoToolView {
  public:
    static constexpr const char* kLayoutFile = "4_ui.csb";
    // Working points, as fractions of the held picture's size from the finger.
    static constexpr float kChalkFx = -0.68f, kChalkFy = 0.57f;
    static constexpr float kScissorsFx = -0.8f, kScissorsFy = 0.8f;
    static constexpr float kSewingFx = -0.3f, kSewingFy = 0.3f;
    // Side of the square around the working point that must touch a mark.
    static constexpr float kMarkReach = 50.f;
    static constexpr float kFlyInSeconds = 0.5f;
    static constexpr const char* kChalkHeld = "4/3/dh1.png";
    static constexpr const char* kScissorsHeld = "4/3/dh2.png";

    static MakeClothesToolView* create();

    void onRun() override;
    bool onToolDropBegan(sprout::Touch* touch) override;
    void onToolDropMoved(sprout::Touch* touch) override;
    void onToolDropEnded(sprout::Touch* touch) override;

    // Hides every tool and brings in the one `step` needs.
    void onChangeStep(MAKECLOTHES_STEP step);
    void addFenBi();
    void addJiaoDao();
    void addZhen();
    void addXian();

    // The tool of that name in "tool" / "tool1", or null.
    sprout::Node* getTool(const std::string& name);

  protected:
    MakeClothesToolView() = default;

  private:
    MakeClothesView* getScene();
    // Shows the tool and flies it in from the mirrored x.
    void addTool(const std::string& name);
    // Chalk and scissors: the next pending mark of the current line, reached or not.
    void traceMark(sprout::Node* flag, const sprout::Vec2& point, bool chalk);
    // Needle and thread: the copy dropped on the machine's place for it.
    void placeOnMachine(const std::string& target, const sprout::Vec2& point);
};
