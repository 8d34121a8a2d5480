// The tap switch: the water, the spill, and which touches the scene takes.
#include "tests/game/bathe/BatheTest.h"

namespace bathetest {
namespace {

class BatheSwitch : public BatheTest {
  protected:
    // Water on; returns when the tub has just filled (step 4).
    void fill() {
        toTapOn();
        tapSwitch();
        advance(BatheView::kFillSeconds);
        ASSERT_EQ(step(), BATHE_TAP_OFF);
    }
};

struct StopCase {
    const char* when;
    double pressAfterFull;  // seconds after the tub is full
    double releaseAfterFull;
    BATHE_STEP next;
    int stain;  // right after the release, and still a second later
};

TEST_F(BatheSwitch, StoppingTheWaterInTimeKeepsTheFloorDryAndLateMakesItWet) {
    const StopCase cases[] = {
        {"in time", 0.5, 0.55, BATHE_FOAM, 1},
        // The spill begins 1 s after the tub is full and the stain fades in over 0.5 s.
        {"pressed before the spill, released during the fade", 0.9, 1.25, BATHE_FOAM, 1},
        {"during the stain's fade-in", 1.2, 1.25, BATHE_MOP, 255},
        {"after the fade", 1.8, 1.85, BATHE_MOP, 255},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.when);
        if (&c != cases) restartGame();
        fill();
        advance(c.pressAfterFull);
        h->press(at("yugang/kaiguan"));
        advance(c.releaseAfterFull - c.pressAfterFull);
        h->release();
        h->advanceFrames(1);
        EXPECT_EQ(step(), c.next);
        EXPECT_EQ(opacity("shuizi"), c.stain);
        EXPECT_FALSE(h->isSoundPlaying("pentou.mp3"));
        EXPECT_FALSE(h->isSoundPlaying("yichushui.mp3"));
        EXPECT_FALSE(node("yugang/kaiguan/par")->isVisible());
        advance(1.0);
        EXPECT_EQ(opacity("shuizi"), c.stain);  // a stain fading in stops with the water
        EXPECT_FALSE(node("shuiliu")->isVisible());
        EXPECT_EQ(step(), c.next);
    }
}

TEST_F(BatheSwitch, TheSpillRunsUntilTheSwitchIsTapped) {
    fill();
    advance(1.6);
    EXPECT_TRUE(shown(node("shuiliu")));
    EXPECT_EQ(opacity("shuiliu"), 255);
    EXPECT_EQ(opacity("shuizi"), 255);
    EXPECT_TRUE(h->isSoundLooping("yichushui.mp3"));
    EXPECT_TRUE(h->isSoundLooping("pentou.mp3"));
    EXPECT_NE(effects()->getChildByName("click_head"), nullptr);  // the tap hint of step 4
    tapSwitch();
    EXPECT_EQ(effects()->getChildByName("click_head"), nullptr);
    EXPECT_EQ(step(), BATHE_MOP);
    advance(0.6);
    EXPECT_TRUE(shown(tool("tuoba")));
}

TEST_F(BatheSwitch, ADoubleTapOrASecondFingerStartsOneWaterLoop) {
    toTapOn();
    h->tap(at("yugang/kaiguan"));
    h->tap(at("yugang/kaiguan"));
    EXPECT_EQ(step(), BATHE_FILLING);
    EXPECT_EQ(h->soundCount("pentou.mp3"), 1);

    restartGame();
    toTapOn();
    h->press(at("yugang/kaiguan"), 0);
    h->press(at("yugang/kaiguan"), 1);
    h->advanceFrames(1);
    h->release(1);
    h->release(0);
    h->advanceFrames(1);
    EXPECT_EQ(step(), BATHE_FILLING);
    EXPECT_EQ(h->soundCount("pentou.mp3"), 1);
}

TEST_F(BatheSwitch, WhileTheTubFillsAndWhileTheBabiesLeaveTheSceneTakesNoTouch) {
    toTapOn();
    tapSwitch();
    gametest::CountingView* beneath = addViewBeneath();
    for (const char* path : {"yugang/kaiguan", "yugang/pentou", "yugang/nv"}) {
        h->tap(at(path));
        EXPECT_EQ(step(), BATHE_FILLING);
    }
    EXPECT_EQ(beneath->began, 3);
    EXPECT_EQ(h->soundCount("pentou.mp3"), 1);

    view->onJumpToStep(BATHE_LEAVE);
    beneath->began = 0;
    for (const char* path : {"yugang/kaiguan", "nv_zhan/shenti", "yugang/pentou"})
        h->tap(at(path));
    EXPECT_EQ(beneath->began, 3);
    EXPECT_EQ(step(), BATHE_LEAVE);
    EXPECT_FALSE(bar()->getNextItem()->isVisible());
}

}  // namespace
}  // namespace bathetest
