// The bath from start to finish, step by step, as a player plays it.
#include "game/framework/OrvoScriptHooks.h"
#include "tests/game/bathe/BatheTest.h"

namespace bathetest {
namespace {

// Plays the bath in order, from its quiet opening to the return to the map. Two tests jump
// straight into the scene, so its start delay and blinks can be timed from its first moment, and
// they fetch the view themselves. The other two come in through enterBath. The full run chains the
// fixture's helpers, each of which leaves the bath at the step the next one needs, with waits
// where tools, babies or choosers are still moving.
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
    // Things are hidden in three ways here: the water by a zero height, these parts by opacity 1,
    // and the next group by the visible flag. Each check has to use the matching one.
    for (const char* path : {"yugang/paomo", "yugang/nv", "yugang/nan", "yugang/wanju", "shuizi",
                             "nv_zhan", "nan_zhan", "nv_zhan/yupao", "nan_zhan/yupao"})
        EXPECT_EQ(opacity(path), 1) << path;
    for (const char* path : {"nv", "nan", "shuiliu", "jindu", "yugang/kaiguan/par"})
        EXPECT_FALSE(node(path)->isVisible()) << path;
    // The mop's parent holds the whole tool row, so this covers every tool without naming them.
    for (sprout::Node* t : tool("tuoba")->getParent()->getChildren())
        EXPECT_FALSE(shown(t)) << t->getName();
    // The first step ends 1.5 s after the scene was made: at 1.4 s it still holds, at 1.55 s the
    // tap is asked for.
    advance(1.4);
    EXPECT_EQ(step(), BATHE_START);
    advance(0.15);
    EXPECT_EQ(step(), BATHE_TAP_ON);
    EXPECT_NE(effects()->getChildByName("click_head"), nullptr);
}

TEST_F(BathePlay, TheBabiesBlinkOutOfStep) {
    jumpTo(SCENE_BATHE);
    view = first<BatheView>(mainLayer());
    ASSERT_NE(view, nullptr);
    h->advanceFrames(1);
    // Each baby is drawn three times: outside the tub, in it and standing. Each drawing has
    // eyelids of its own.
    for (const char* lid : {"nv/yanpi", "yugang/nv/yanpi", "nv_zhan/yanpi", "nan/yanpi",
                            "yugang/nan/yanpi", "nan_zhan/yanpi"})
        EXPECT_FALSE(node(lid)->isVisible()) << lid;  // eyes open
    advance(BatheView::kGirlBlink + 0.05);
    EXPECT_TRUE(node("yugang/nv/yanpi")->isVisible());  // the girl's eyes shut first
    EXPECT_TRUE(node("nv_zhan/yanpi")->isVisible());
    EXPECT_FALSE(node("yugang/nan/yanpi")->isVisible());
    // About 0.25 s past kGirlBlink the girl's eyes are open again and the boy's are shut, the
    // reverse of the first look.
    advance(0.2);
    EXPECT_FALSE(node("yugang/nv/yanpi")->isVisible());
    EXPECT_TRUE(node("yugang/nan/yanpi")->isVisible());
    EXPECT_TRUE(node("nan/yanpi")->isVisible());
}

TEST_F(BathePlay, TheStepHookStartsAStepWithTheEarlierOnesDone) {
    enterBath();
    std::string error;
    // A word, a number that is no step and a missing argument are all refused, and the bath must
    // not depend on them.
    EXPECT_FALSE(OrvoScriptHooks::runHook("bath.step", {"twenty"}, error));
    EXPECT_FALSE(OrvoScriptHooks::runHook("bath.step", {"20"}, error));
    EXPECT_FALSE(OrvoScriptHooks::runHook("bath.step", {}, error));
    EXPECT_TRUE(OrvoScriptHooks::runHook("bath.step", {"9"}, error)) << error;
    EXPECT_EQ(step(), BATHE_RINSE_BODY);
    // The jump has to leave what playing would have left: a full tub, foam, the babies in the
    // water and every bubble showing. The rinse below needs those bubbles.
    EXPECT_FLOAT_EQ(node("yugang/shui2")->getScaleY(), 1.f);
    EXPECT_EQ(opacity("yugang/paomo"), 255);
    EXPECT_EQ(opacity("yugang/nv"), 255);
    for (sprout::Node* bubble : node("yugang/paopao")->getChildren())
        EXPECT_EQ(bubble->getOpacity(), 255);
    EXPECT_NE(effects()->getChildByName("move_head"), nullptr);
    std::string value;
    ASSERT_TRUE(OrvoScriptHooks::readKey("step", value));
    EXPECT_EQ(value, "9");
    // Played on from there, the bath goes on as usual.
    shower("yugang/paopao");
    EXPECT_EQ(step(), BATHE_SHAMPOO);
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
    // Tapped right after the tub is full, well before the spill at 1 s, so the floor stays dry and
    // the bath goes to the foam without mopping.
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
    // The shampoo is dragged from the tool panel and needs time to slide in. The shower head is
    // part of the scene, so the rinses follow the soaping without a wait.
    advance(0.6);
    soap("xifaye", "yugang/paopao_tou");
    EXPECT_EQ(step(), BATHE_RINSE_HAIR);
    shower("yugang/paopao_tou");
    EXPECT_EQ(step(), BATHE_TOY);
    advance(0.6);
    giveToy();
    EXPECT_EQ(opacity("yugang/wanju"), 255);
    // The last toy is full size 1.4 s after the chooser opens, so all can be tapped by now.
    advance(1.7);
    choose<BatheWanJuView>("wanju", 2);
    // A tag of -1 makes choose go by the name alone.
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
    // Dressing both babies is not the end: the button stays hidden until the floor has been
    // mopped.
    EXPECT_FALSE(bar()->getNextItem()->isVisible());
    choose<BatheYuPaoView>("sure", -1);
    EXPECT_EQ(step(), BATHE_LEAVE);
    EXPECT_EQ(h->soundCount("xiao.mp3"), 1);
    // The babies need this time to leave, and the scene takes no touch until they have.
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
    // The tags tapped above, 3 for the girl and 2 for the boy, are still stored when the bath is
    // over.
    EXPECT_EQ(OrvoData::getInstance()->getYuPao(), 3);
    EXPECT_EQ(OrvoData::getInstance()->getYuPaoNan(), 2);
    tapNode(bar()->getNextItem());
    advance(2.8);
    EXPECT_EQ(screen(), SCENE_MAP);
}

}  // namespace
}  // namespace bathetest
