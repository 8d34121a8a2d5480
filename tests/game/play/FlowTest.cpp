// Entering and leaving the play scene; the toys.
#include "engine/ui/MenuItemImage.h"
#include "tests/game/play/PlayTest.h"

namespace {

class PlayFlow : public playtest::PlayFixture {};

TEST_F(PlayFlow, TheFirstEntryInARunAsksForAnInterstitialAndAComebackStartsOver) {
    open();
    EXPECT_EQ(javaCount("showInterstitial"), 1u);
    EXPECT_FALSE(shown(bar()->getNextItem()));
    advance(0.6);
    dragToolTo("pingguo", node("nv/ren"));
    ASSERT_EQ(step(), PLAY_STEP_CHI_NV);

    goTo(SCENE_MAP);
    screens()->changeScene(SCENE_PLAY, true);
    advance(1.0);  // the new view was made 0.9 s in
    view = first<PlayView>(mainLayer());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getStep(), PLAY_STEP_START);
    EXPECT_TRUE(shown(view->getNode("nv")));
    advance(1.5);
    EXPECT_EQ(view->getStep(), PLAY_STEP_PINGGUO_NV);
    EXPECT_EQ(javaCount("showInterstitial"), 1u);

    // A fresh process asks again.
    h->restart();
    advance(3.5);
    goTo(SCENE_MAP);
    goTo(SCENE_PLAY);
    EXPECT_EQ(javaCount("showInterstitial"), 1u);  // counted since this boot
}

TEST_F(PlayFlow, EachBabyPlaysWithItsToyThenWantsToBeTapped) {
    open();
    jump(PLAY_STEP_WANJU_NV);
    dragToolTo("wanju2", node("nan/wanju"));  // the boy's toy is not out yet
    EXPECT_EQ(step(), PLAY_STEP_WANJU_NV);
    dragToolTo("wanju1", node("nv/wanju"));
    EXPECT_EQ(step(), PLAY_STEP_WANJU_NV_WAN);
    EXPECT_FALSE(shown(node("nv")));
    EXPECT_EQ(h->soundCount("yaowanju.mp3"), 1);
    advance(1.7);
    ASSERT_EQ(step(), PLAY_STEP_WANJU_NAN);
    EXPECT_TRUE(shown(node("nv")));
    advance(0.6);
    dragToolTo("wanju2", node("nan/wanju"));
    EXPECT_EQ(step(), PLAY_STEP_WANJU_NAN_WAN);
    advance(2.0);
    EXPECT_EQ(step(), PLAY_STEP_DIAN_NAN);
    EXPECT_TRUE(shown(node("nan")));
    EXPECT_NE(effects()->getChildByName("click_head"), nullptr);
    // The girl is not the one to tap yet.
    h->tap(centre(node("nv/ren")));
    EXPECT_EQ(step(), PLAY_STEP_DIAN_NAN);
}

}  // namespace
