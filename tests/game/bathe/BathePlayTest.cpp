// The bath from start to finish, step by step, as a player plays it.
#include "tests/game/bathe/BatheTest.h"

namespace bathetest {
namespace {

class BathePlay : public BatheTest {};

TEST_F(BathePlay, StartsQuietlyThenAsksForTheTap) {
    jumpTo(SCENE_BATHE);  // no curtain: the scene's own clock starts now
    view = first<BatheView>(mainLayer());
    ASSERT_NE(view, nullptr);
    panel = view->getToolView();
    EXPECT_EQ(step(), BATHE_START);
    EXPECT_FALSE(bar()->getNextItem()->isVisible());
    EXPECT_FLOAT_EQ(node("yugang/shui1")->getScaleY(), 0.f);
    EXPECT_FLOAT_EQ(node("yugang/shui2")->getScaleY(), 0.f);
    for (const char* path : {"yugang/paomo", "yugang/nv", "yugang/nan", "yugang/wanju", "shuizi",
                             "nv_zhan", "nan_zhan", "nv_zhan/yupao", "nan_zhan/yupao"})
        EXPECT_EQ(opacity(path), 1) << path;
    for (const char* path : {"nv", "nan", "shuiliu", "jindu", "yugang/kaiguan/par"})
        EXPECT_FALSE(node(path)->isVisible()) << path;
    for (sprout::Node* t : tool("tuoba")->getParent()->getChildren())
        EXPECT_FALSE(shown(t)) << t->getName();
    advance(1.4);
    EXPECT_EQ(step(), BATHE_START);
    advance(0.15);
    EXPECT_EQ(step(), BATHE_TAP_ON);
    EXPECT_NE(effects()->getChildByName("click_head"), nullptr);
}

TEST_F(BathePlay, TheWholeBathEndsWithBalloonsAndTheNextButtonToTheMap) {
    toTapOn();
    tapSwitch();
    EXPECT_EQ(step(), BATHE_FILLING);
    EXPECT_TRUE(h->isSoundLooping("pentou.mp3"));
    EXPECT_TRUE(node("yugang/kaiguan/par")->isVisible());
    advance(BatheView::kFillSeconds + 0.05);
    EXPECT_EQ(step(), BATHE_TAP_OFF);
    EXPECT_FLOAT_EQ(node("yugang/shui2")->getScaleY(), 1.f);
    tapSwitch();
    EXPECT_EQ(step(), BATHE_FOAM);
    EXPECT_FALSE(h->isSoundPlaying("pentou.mp3"));
    advance(0.6);
    pourFoam();
    EXPECT_EQ(step(), BATHE_BABIES_IN);
    advance(1.1);
    putBabiesIn();
    EXPECT_EQ(step(), BATHE_SOAP);
    soap("muyulu", "yugang/paopao");
    EXPECT_EQ(step(), BATHE_RINSE_BODY);
    shower("yugang/paopao");
    EXPECT_EQ(step(), BATHE_SHAMPOO);
    advance(0.6);
    soap("xifaye", "yugang/paopao_tou");
    EXPECT_EQ(step(), BATHE_RINSE_HAIR);
    shower("yugang/paopao_tou");
    EXPECT_EQ(step(), BATHE_TOY);
    advance(0.6);
    giveToy();
    EXPECT_EQ(opacity("yugang/wanju"), 255);
    advance(1.7);
    choose<BatheWanJuView>("wanju", 2);
    choose<BatheWanJuView>("sure", -1);
    EXPECT_EQ(step(), BATHE_BABIES_OUT);
    EXPECT_EQ(chooser<BatheWanJuView>(), nullptr);
    liftBabiesOut();
    EXPECT_EQ(step(), BATHE_DRY);
    dry();
    EXPECT_EQ(step(), BATHE_ROBE_FIRST);
    advance(0.6);
    putRobe("nv_zhan");
    choose<BatheYuPaoView>("yupao", 3);
    choose<BatheYuPaoView>("sure", -1);
    EXPECT_EQ(step(), BATHE_ROBE_SECOND);
    advance(0.6);
    putRobe("nan_zhan");
    choose<BatheYuPaoView>("yupao", 2);
    EXPECT_FALSE(bar()->getNextItem()->isVisible());
    choose<BatheYuPaoView>("sure", -1);
    EXPECT_EQ(step(), BATHE_LEAVE);
    EXPECT_EQ(h->soundCount("xiao.mp3"), 1);
    advance(1.1);
    EXPECT_EQ(step(), BATHE_MOP_AGAIN);
    EXPECT_FALSE(node("nv_zhan")->isVisible());
    EXPECT_FALSE(node("nan_zhan")->isVisible());
    EXPECT_GT(opacity("shuizi"), 0);  // the shower wetted the floor
    advance(0.6);
    mopUp();
    EXPECT_EQ(step(), BATHE_DONE);
    EXPECT_TRUE(bar()->getNextItem()->isVisible());
    EXPECT_EQ(count<StepEndView>(view), 1);
    EXPECT_EQ(OrvoData::getInstance()->getYuPao(), 3);
    EXPECT_EQ(OrvoData::getInstance()->getYuPaoNan(), 2);
    tapNode(bar()->getNextItem());
    advance(2.8);
    EXPECT_EQ(screen(), SCENE_MAP);
}

}  // namespace
}  // namespace bathetest
