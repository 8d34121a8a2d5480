#pragma once

#include <cstdint>
#include <string>

#include "game/framework/OrvoDropView.h"

class BatheToolView;

// The steps of the bath, in the order the player goes through them.
enum BATHE_STEP : int32_t {
    BATHE_START = 1,         // nothing yet
    BATHE_TAP_ON = 2,        // tap the switch: the water runs
    BATHE_FILLING = 3,       // the tub fills
    BATHE_TAP_OFF = 4,       // tap the switch again to stop the water
    BATHE_MOP = 5,           // the floor got wet: mop it
    BATHE_FOAM = 6,          // pour foam gel into the tub
    BATHE_BABIES_IN = 7,     // drag both babies into the tub
    BATHE_SOAP = 8,          // body wash on both babies
    BATHE_RINSE_BODY = 9,    // rinse the body foam with the shower head
    BATHE_SHAMPOO = 10,      // shampoo the hair
    BATHE_RINSE_HAIR = 11,   // rinse the hair foam
    BATHE_TOY = 12,          // give the babies a toy
    BATHE_BABIES_OUT = 13,   // lift both babies out
    BATHE_DRY = 14,          // dry them with the towel
    BATHE_ROBE_FIRST = 15,   // a bathrobe on one baby, and its picture
    BATHE_ROBE_SECOND = 16,  // a bathrobe on the other baby
    BATHE_LEAVE = 17,        // the babies walk off
    BATHE_MOP_AGAIN = 18,    // mop the floor the shower wetted
    BATHE_DONE = 19,         // finished: next button and balloons
};

// The bath: a tub that fills from a tap, two babies who are soaped, rinsed with the shower,
// given a toy, dried and dressed in bathrobes, and a floor that gets wet and is mopped. The scene
// itself handles the tap switch, dragging the babies and the shower head; every other tool comes
// from its panel (BatheToolView). The state of each thing is the opacity of its node: 1 a place
// still to be filled, 255 filled, stains and drops count down to 0.
class BatheView : public OrvoDropView {
  public:
    static constexpr const char* kBackgroundFile = "2_bj.csb";
    // The loops the water plays by itself: the shower running, the tub overflowing.
    static constexpr const char* kShowerSound = "pentou.mp3";
    static constexpr const char* kOverflowSound = "yichushui.mp3";
    static constexpr const char* kWaterSounds[] = {kShowerSound, kOverflowSound};
    static constexpr const char* kLayoutFile = "2.csb";

    static constexpr float kStartDelay = 1.5f;    // before the first step
    static constexpr float kFillSeconds = 2.f;    // the tub fills
    static constexpr float kOverflowDelay = 1.f;  // full tub until it spills over
    static constexpr float kOverflowFade = 0.5f;  // the spill and the stain appear
    static constexpr float kGirlBlink = 1.8f;     // eyes open between blinks
    static constexpr float kBoyBlink = 2.f;
    static constexpr float kBlinkShut = 0.1f;
    static constexpr float kShowerReach = 0.4f;  // working point right of the grip, in widths
    static constexpr float kBubbleHit = 100.f;   // side of the square a bubble is hit by
    static constexpr float kWalkOff = 1024.f;

    static BatheView* create();

    void onRun() override;
    bool onTouchBegan(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchMoved(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchEnded(sprout::Touch* touch, sprout::Event* event) override;

    // Enters `step`; the same step again does nothing.
    void onChangeStep(BATHE_STEP step);
    BATHE_STEP getStep() const { return step_; }
    BatheToolView* getToolView() const { return toolView_; }

    // Every eyelid blinks for ever, the girl's and the boy's out of step.
    void onEye();
    // Step 3: the tub fills, then (unless the switch stops it) spills over the floor.
    void addShuiAction();
    // Step 7: the babies come in from the left.
    void addBaoBaoAction();
    // Step 17: the babies walk off to the right.
    void addBaoBaoChuAction();
    // The toy picture `number` in the tub, with a sparkle.
    void addWanJu(int number);
    // The chosen bathrobe pictures on the girl (1) and the boy (2), with a sparkle.
    void addYuPao1();
    void addYuPao2();
    // The drying progress bar pops in / out.
    void addJinDu();
    void removeJinDu();

    // A node of the scene's layout by its path of names ("yugang/kaiguan"); null when missing.
    sprout::Node* getSceneNode(const std::string& path);

    // Puts the scene in the state that playing every step before `step` leaves (the tub full,
    // the foam in, the babies washed, ...) and enters `step`: the tour and scripts start a step
    // without playing the ones before it. Open choosers close.
    void onJumpToStep(BATHE_STEP step);

  protected:
    // Named after its class, so that scripts can find it.
    BatheView() { setName("BatheView"); }

  private:
    void setInitialState();
    // The keys ("step", "bath.*") and the jump hook scripts use.
    void registerScriptHooks();
    void onOverflow();
    void onSwitchReleased();
    void onBabyMoved(sprout::Touch* touch);
    void onShowerMoved(sprout::Touch* touch);
    void onBabyReleased();
    void onShowerReleased();
    // The move hint from the shower head to the first bubble of `holder` (none when it is empty).
    void addShowerHint(const char* holder);

    BATHE_STEP step_ = BATHE_START;
    BatheToolView* toolView_ = nullptr;
    // The water has started to spill over (step 4 came too late to stop it).
    bool overflowBegun_ = false;
};
