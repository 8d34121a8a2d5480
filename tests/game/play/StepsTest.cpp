// The chain of steps up to the puzzle: apples, napkin, bottles, towel, doll, pacifiers.
#include "engine/actions/Action.h"
#include "game/app/OrvoEffectLayer.h"
#include "game/framework/OrvoHeadManager.h"
#include "game/scenes/StepEndView.h"
#include "game/scenes/play/PlayNaiZuiView.h"
#include "game/scenes/play/PlayWaWaView.h"
#include "tests/game/play/PlayTest.h"

namespace {

class PlaySteps : public playtest::PlayFixture {
  protected:
    void SetUp() override {
        PlayFixture::SetUp();
        open();
    }
};

TEST_F(PlaySteps, AsksForTheGirlsAppleOneAndAHalfSecondsAfterItStarts) {
    // The curtain took 2.8 s; the view was created 0.9 s into it, so its first step (1.5 s
    // later) has come.
    for (const char* place : {"nv/naiping", "nan/naizui", "nv/pintu", "nan/wanju", "wawa"})
        EXPECT_EQ(node(place)->getOpacity(), 1) << place;
    EXPECT_FALSE(shown(node("jindu")));
    EXPECT_FALSE(shown(node("nv/canzha")));
    EXPECT_EQ(step(), PLAY_STEP_PINGGUO_NV);
    EXPECT_TRUE(shown(node("nv/xiangfa")));
    EXPECT_TRUE(shown(tools->getTool("pingguo")));
    EXPECT_FALSE(shown(tools->getTool("zhijin")));
    advance(0.2);  // the slide ends with the drag hint
    EXPECT_NE(effects()->getChildByName("move_head"), nullptr);
}

TEST_F(PlaySteps, EnteringTheCurrentStepAgainDoesNothing) {
    h->clearSounds();
    view->onChangeStep(PLAY_STEP_PINGGUO_NV);
    advance(0.1);
    EXPECT_EQ(h->soundCount("daojuchuxian.mp3"), 0);
    EXPECT_EQ(step(), PLAY_STEP_PINGGUO_NV);
}

TEST_F(PlaySteps, ApplesAreEatenOneBabyAfterTheOther) {
    advance(0.6);
    dragToolTo("pingguo", node("nv/ren"));
    EXPECT_EQ(step(), PLAY_STEP_CHI_NV);
    EXPECT_FALSE(shown(node("nv")));
    EXPECT_EQ(h->soundCount("chipingguo.mp3"), 1);
    // Nothing is claimed while she eats: a tap reaches what lies beneath.
    gametest::CountingView* beneath = addViewBeneath();
    h->tap(centre(node("nan/ren")));
    EXPECT_EQ(beneath->began, 1);
    advance(2.1);
    EXPECT_EQ(step(), PLAY_STEP_PINGGUO_NAN);
    EXPECT_TRUE(shown(node("nv")));
    EXPECT_TRUE(shown(node("nv/canzha")));
    EXPECT_TRUE(shown(node("nan/xiangfa")));
    // The apple does nothing for the girl now.
    advance(0.6);
    dragToolTo("pingguo", node("nv/ren"));
    EXPECT_EQ(step(), PLAY_STEP_PINGGUO_NAN);
    dragToolTo("pingguo", node("nan/ren"));
    EXPECT_EQ(step(), PLAY_STEP_CHI_NAN);
    advance(2.5);
    EXPECT_EQ(step(), PLAY_STEP_ZHIJIN);
    EXPECT_TRUE(shown(node("nan/canzha")));
}

TEST_F(PlaySteps, NapkinNeedsThirteenMovesPerCrumbAndKeepsProgressBetweenDrags) {
    view->onChangeStep(PLAY_STEP_CHI_NAN);  // both have eaten: crumbs on both faces
    advance(2.5);
    ASSERT_EQ(step(), PLAY_STEP_ZHIJIN);
    node("nv/canzha")->setVisible(true);
    advance(0.6);
    pressTool("zhijin");
    EXPECT_TRUE(shown(node("jindu")));
    rub(node("nv/canzha"), 12);
    EXPECT_EQ(node("nv/canzha")->getOpacity(), 15);
    h->release(0);
    advance(0.4);
    EXPECT_EQ(step(), PLAY_STEP_ZHIJIN);
    EXPECT_EQ(node("nv/canzha")->getOpacity(), 15);  // kept
    pressTool("zhijin");
    rub(node("nv/canzha"), 1);
    EXPECT_EQ(node("nv/canzha")->getOpacity(), 0);
    rub(node("nan/canzha"), 13);
    EXPECT_EQ(node("nan/canzha")->getOpacity(), 0);
    h->release(0);
    advance(0.4);
    EXPECT_EQ(step(), PLAY_STEP_NAIPING_NV);
}

class PlayBottles : public PlaySteps {
  protected:
    // Both babies drinking, then the bottles to tap away.
    void drink() {
        view->onChangeStep(PLAY_STEP_HE_NAI);
        advance(2.6);
        ASSERT_EQ(step(), PLAY_STEP_NAIPING_QU);
    }
    sprout::Node* bottle(bool girl) {
        return view->getNode(girl ? "jinaiping_animate1/nv/naiping"
                                  : "jinaiping_animate2/nan/naiping");
    }
};

TEST_F(PlaySteps, BottlesArePlacedOnTheGirlThenTheBoyAndBothDrink) {
    jump(PLAY_STEP_NAIPING_NV);
    // The bottle does nothing for the boy first.
    dragToolTo("naiping", node("nan/naiping"));
    EXPECT_EQ(step(), PLAY_STEP_NAIPING_NV);
    EXPECT_EQ(node("nan/naiping")->getOpacity(), 1);
    dragToolTo("naiping", node("nv/naiping"));
    EXPECT_EQ(node("nv/naiping")->getOpacity(), 255);
    EXPECT_EQ(step(), PLAY_STEP_NAIPING_NAN);
    advance(0.6);
    dragToolTo("naiping", node("nan/naiping"));
    EXPECT_EQ(step(), PLAY_STEP_HE_NAI);
    EXPECT_FALSE(shown(node("nv")));
    EXPECT_FALSE(shown(node("nan")));
    EXPECT_EQ(h->soundCount("jinaiping.mp3"), 1);
    advance(2.5);
    EXPECT_EQ(step(), PLAY_STEP_NAIPING_QU);
    EXPECT_NE(effects()->getChildByName("click_head"), nullptr);
}

TEST_F(PlayBottles, EachBottleIsTakenOnceInEitherOrderThenTheTowelComes) {
    drink();
    const sprout::Vec2 boyBottle = centre(bottle(false));
    const sprout::Vec2 world = harness::NodeReadings::worldPosition(bottle(false));
    h->tap(boyBottle);
    EXPECT_EQ(effects()->getChildByName("click_head"), nullptr);
    // The bottle flies off from where it was seen, in the UI node: one frame (1/60 s) of its
    // 1024-point, 0.5 s flight to the right has passed.
    sprout::Node* flying = view->getUINode()->getChildByName("dh8");
    ASSERT_NE(flying, nullptr);
    const float frame = 1024.f / 30.f * view->getUINode()->getScaleX();
    EXPECT_NEAR(harness::NodeReadings::worldPosition(flying).x, world.x + frame, 1.f);
    EXPECT_NEAR(harness::NodeReadings::worldPosition(flying).y, world.y, 1.f);
    EXPECT_TRUE(shown(node("nan")));
    EXPECT_TRUE(shown(node("nan/naizei")));
    EXPECT_FALSE(shown(node("nan/naiping")));
    EXPECT_EQ(bottle(false), nullptr);
    EXPECT_EQ(step(), PLAY_STEP_NAIPING_QU);
    // Where the boy's bottle was, nothing is left to tap.
    h->tap(boyBottle);
    EXPECT_EQ(step(), PLAY_STEP_NAIPING_QU);
    h->tap(centre(bottle(true)));
    EXPECT_EQ(step(), PLAY_STEP_MAOJIN);
    advance(0.6);
    EXPECT_EQ(view->getUINode()->getChildByName("dh8"), nullptr);  // gone right
}

TEST_F(PlayBottles, TwoFingersOnTheTwoBottlesTakeOneAtATimeAndNothingSticks) {
    drink();
    h->press(centre(bottle(true)), 0);
    h->press(centre(bottle(false)), 1);
    h->advanceFrames(1);
    EXPECT_EQ(bottle(true)->getOpacity(), 254);
    EXPECT_EQ(bottle(false)->getOpacity(), 255);  // the second finger was not claimed
    h->release(1);
    h->advanceFrames(1);
    ASSERT_NE(bottle(false), nullptr);
    h->release(0);
    h->advanceFrames(1);
    EXPECT_EQ(bottle(true), nullptr);
    h->tap(centre(bottle(false)));
    EXPECT_EQ(step(), PLAY_STEP_MAOJIN);
}

TEST_F(PlaySteps, TowelNeedsFiftyOneMovesPerStainThenTheDollComes) {
    jump(PLAY_STEP_MAOJIN);
    for (const char* b : {"nv/naizei", "nan/naizei"})
        node(b)->setVisible(true);
    pressTool("maojin");
    rub(node("nv/naizei"), 50);
    EXPECT_EQ(node("nv/naizei")->getOpacity(), 5);
    rub(node("nv/naizei"), 1);
    EXPECT_EQ(node("nv/naizei")->getOpacity(), 0);
    sprout::Node* bar = node("jindu/pro");
    EXPECT_NEAR(harness::NodeReadings::read(bar, "percent").number, 50.0, 0.01);
    rub(node("nan/naizei"), 51);
    EXPECT_NEAR(harness::NodeReadings::read(bar, "percent").number, 100.0, 0.01);
    h->release(0);
    advance(0.4);
    EXPECT_EQ(step(), PLAY_STEP_WAWA);
    EXPECT_FALSE(shown(node("nv/bukaixin")));
}

}  // namespace
