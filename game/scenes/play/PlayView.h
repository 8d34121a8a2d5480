#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Ref.h"

#include "game/framework/OrvoBaseView.h"

class PlayToolView;

// The steps of the play scene, in the order they are played. The imitation game loops back
// (33 -> 32, 35 -> 34, 37 -> 36) on a wrong move.
enum PLAY_STEP : int32_t {
    PLAY_STEP_START = 1,
    PLAY_STEP_XIANGFA_NV = 2,       // the girl thinks of an apple
    PLAY_STEP_PINGGUO_NV = 3,       // apple for the girl
    PLAY_STEP_CHI_NV = 4,           // she eats it
    PLAY_STEP_XIANGFA_NAN = 5,      // the boy thinks of an apple
    PLAY_STEP_PINGGUO_NAN = 6,      // apple for the boy
    PLAY_STEP_CHI_NAN = 7,          // he eats it
    PLAY_STEP_ZHIJIN = 8,           // napkin for the crumbs
    PLAY_STEP_NAIPING_NV = 9,       // bottle for the girl
    PLAY_STEP_NAIPING_NAN = 10,     // bottle for the boy
    PLAY_STEP_HE_NAI = 11,          // both drink
    PLAY_STEP_NAIPING_QU = 12,      // tap the bottles away
    PLAY_STEP_MAOJIN = 13,          // towel for the milk stains
    PLAY_STEP_WAWA = 14,            // the doll
    PLAY_STEP_WAWA_XUAN = 15,       // pick a doll
    PLAY_STEP_NAIZUI_NV = 16,       // pacifier for the girl
    PLAY_STEP_NAIZUI_NV_XUAN = 17,  // pick her pacifier
    PLAY_STEP_NAIZUI_NAN = 18,      // pacifier for the boy
    PLAY_STEP_NAIZUI_NAN_XUAN = 19,
    PLAY_STEP_XI_NAIZUI = 20,     // both suck
    PLAY_STEP_NAIZUI_QU = 21,     // tap the pacifiers away
    PLAY_STEP_PINTU_NV = 22,      // puzzle for the girl
    PLAY_STEP_PINTU_NV_HAO = 23,  // she is happy about it
    PLAY_STEP_PINTU_NAN = 24,     // puzzle for the boy
    PLAY_STEP_PINTU_NAN_HAO = 25,
    PLAY_STEP_WANJU_NV = 26,      // toy for the girl
    PLAY_STEP_WANJU_NV_WAN = 27,  // she plays with it
    PLAY_STEP_WANJU_NAN = 28,     // toy for the boy
    PLAY_STEP_WANJU_NAN_WAN = 29,
    PLAY_STEP_DIAN_NAN = 30,       // tap the boy
    PLAY_STEP_DIAN_NV = 31,        // tap the girl
    PLAY_STEP_DONGZUO_NAN_1 = 32,  // the boy shows a move (three rounds)
    PLAY_STEP_DONGZUO_NV_1 = 33,   // the girl copies it
    PLAY_STEP_DONGZUO_NAN_2 = 34,
    PLAY_STEP_DONGZUO_NV_2 = 35,
    PLAY_STEP_DONGZUO_NAN_3 = 36,
    PLAY_STEP_DONGZUO_NV_3 = 37,
    PLAY_STEP_END = 38,  // next button and balloons
};

// The play scene: both babies, fed, wiped, given a doll, pacifiers, a puzzle and a toy in a
// fixed chain of steps, then an imitation game in which the girl copies three of the boy's
// moves. The view owns the step counter, the babies' animations and the imitation game; the
// tools come from its panel (PlayToolView), the choices from small pickers that report back.
class PlayView : public OrvoBaseView {
  public:
    static constexpr const char* kBackgroundFile = "1_bj.csb";
    static constexpr const char* kLayoutFile = "1.csb";
    // Names of the move animations in the UI node.
    static constexpr const char* kGirlMoveName = "nv_dongzuo_animate";
    static constexpr const char* kBoyMoveName = "nan_dongzuo_animate";
    static constexpr int kMoves = 8;

    static PlayView* create();

    void onRun() override;
    bool onTouchBegan(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchEnded(sprout::Touch* touch, sprout::Event* event) override;

    // Enters `step`; entering the current step again does nothing.
    void onChangeStep(PLAY_STEP step);
    PLAY_STEP getStep() const { return step_; }
    PlayToolView* getToolView() const { return toolView_; }
    int getGirlMove() const { return girlMove_; }
    int getBoyMove() const { return boyMove_; }

    // The eyelids blink at the girl's and the boy's rhythms.
    void onEye();
    void addXiangFa1();
    void addXiangFa2();
    void addPingGuoAction1();
    void addPingGuoAction2();
    void addNaiPingAction();
    void addNaiZuiAction();
    void addPinTuAction1();
    void addPinTuAction2();
    void addWanJuAction1();
    void addWanJuAction2();
    // The chosen doll and pacifiers, from the pickers.
    void addWaWa(int number);
    void addNaiZui1(int number);
    void addNaiZui2(int number);
    // The imitation game: the girl performs move `number`; the boy starts a random move; the
    // confirm button compares the two.
    void addDongZuo1(int number);
    void addDongZuo2();
    void onDecodeDongZuo();
    void addJinDu();
    void removeJinDu();
    // The progress bar's fill ("jindu" / "pro"), 0-100.
    void setJinDuPercent(float percent);

    // A child of the UI node by a path of names ("nv/naiping"), or null.
    sprout::Node* getNode(const std::string& path);

  protected:
    PlayView() = default;

  private:
    // The scene's keys and hooks for scripts and the tour: "step", the moves, "play.step",
    // "play.seed".
    void addScriptHooks();
    // Plays an animation layout in the UI node in place of `hidden`, then calls `closing`.
    sprout::Node* addAnimation(const std::string& file, bool loop, sprout::Node* hidden);
    void after(float seconds, const std::function<void()>& fn);
    // The pop of a thought bubble.
    void popXiangFa(const char* baby);
    // The animation of the boy's move `number` (1..kMoves), playing from its first frame once
    // it is on stage.
    static sprout::Node* makeBoyMove(int number);
    // Releases of the tap steps.
    void takeBottle(sprout::Node* bottle);
    void takePacifier(sprout::Node* pacifier);

    PLAY_STEP step_ = PLAY_STEP_START;
    PlayToolView* toolView_ = nullptr;
    int girlMove_ = 0;
    int boyMove_ = 0;
    // The boy's moves, built when the imitation game is about to begin: its later rounds start
    // on timed steps, whose frames then only put one on stage. Each is used once; a move shown
    // again is built when it is shown.
    std::array<sprout::RefPtr<sprout::Node>, kMoves> boyMoves_;
};
