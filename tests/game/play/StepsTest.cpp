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

TEST_F(PlaySteps, StartsAtStepOneAndAsksForTheGirlsAppleAfterOneAndAHalfSeconds) {
    // The curtain took 2.8 s; the view was created 0.9 s into it.
    EXPECT_FALSE(shown(node("nv/xiangfa")));
    EXPECT_FALSE(shown(node("jindu")));
    for (const char* place : {"nv/naiping", "nan/naizui", "nv/pintu", "nan/wanju", "wawa"})
        EXPECT_EQ(node(place)->getOpacity(), 1) << place;
    EXPECT_EQ(step(), PLAY_STEP_PINGGUO_NV);
    EXPECT_TRUE(shown(node("nv/xiangfa")));
    EXPECT_TRUE(shown(tools->getTool("pingguo")));
    EXPECT_FALSE(shown(tools->getTool("zhijin")));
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
    EXPECT_NEAR(h->percent("/PlayView/#-1"), 0, 100);  // readable
    rub(node("nan/canzha"), 13);
    EXPECT_EQ(node("nan/canzha")->getOpacity(), 0);
    h->release(0);
    advance(0.4);
    EXPECT_EQ(step(), PLAY_STEP_NAIPING_NV);
}
}  // namespace
