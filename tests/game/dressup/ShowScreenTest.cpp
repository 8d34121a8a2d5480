// The show screen: the babies as the dress-up scene left them, moved by a drag and mirrored by a
// tap, one piece at a time.
#include "tests/game/dressup/DressUpTest.h"

namespace dressuptest {
namespace {

using sprout::Vec2;

// Checks the show screen end to end: a test sets the clothes in data() or picks them in the
// dress-up scene, enters SCENE_SHOW, sends touches through the harness and then reads pictures,
// positions and horizontal scale from the nodes. The choices go in before the scene is entered,
// because the screen dresses the babies from them. A drag shows up as a changed position and a tap
// as a changed sign of scaleX.
class ShowScreen : public DressUpTest {
  protected:
    void TearDown() override {
        // The factory is static and outlives a test, and the one set below captures a local by
        // reference, so it is cleared before the game is torn down.
        ShowView::setCaiNiXiHuanFactory({});
        DressUpTest::TearDown();
    }
    sprout::Node* baby(const char* name) { return show()->getBaby(name); }
};

TEST_F(ShowScreen, TheBabiesWearWhatWasChosenLast) {
    boot();
    advance(3.5);
    // Girl and boy get different numbers for the kinds they share (bathrobe 3 and 2, hair 5 and 9,
    // shoes 7 and 3), so a mix-up between them shows in the picture paths.
    data()->setYuPao(3);
    data()->setYuPaoNan(2);
    data()->setDressTouFa(5);
    data()->setDressLianYiQun(2);
    data()->setDressXieZi(7);
    data()->setDressShouChi(4);
    data()->setDressWanJu(6);
    data()->setDressTouFaNan(9);
    data()->setDressXieZiNan(3);
    goTo(SCENE_SHOW);
    ASSERT_NE(show(), nullptr);
    EXPECT_EQ(worn("nv", "toufa"), "5/1/toufa5.png");
    EXPECT_EQ(worn("nv", "yifu"), "5/1/yifu2.png");
    EXPECT_EQ(worn("nv", "xie"), "5/1/xie7.png");
    EXPECT_EQ(worn("nv", "shouchi"), "5/1/shouchi4.png");
    EXPECT_EQ(toy(), "5/1/wanju6.png");
    EXPECT_EQ(worn("nan", "toufa"), "5/1/toufa9.png");
    EXPECT_EQ(worn("nan", "yifu"), "");
    EXPECT_EQ(worn("nan", "xie"), "5/1/xie3.png");
    EXPECT_EQ(worn("nan", "shouchi"), "");
    // The dress indices are not reset here; the boy without a dress keeps his bathrobe.
    EXPECT_EQ(data()->getDressLianYiQun(), 2);
    EXPECT_FALSE(slot("nv", "yupao")->isVisible());
    EXPECT_TRUE(shown(slot("nan", "yupao")));
    EXPECT_EQ(harness::NodeReadings::picture(slot("nan", "yupao")), "2/1/yupao2.png");
    EXPECT_FALSE(bar()->getNextItem()->isVisible());
}

TEST_F(ShowScreen, TheDressUpChoicesCarryOver) {
    bootTo(SCENE_DRESSUP);
    openList("yifu");
    pickAndLand(3);  // girl
    openList("wanju");
    pickAndLand(1);  // the toy
    openList("toufa");
    pickAndLand(2);  // girl again
    goTo(SCENE_SHOW);
    EXPECT_EQ(worn("nv", "yifu"), "5/1/yifu3.png");
    EXPECT_EQ(worn("nv", "toufa"), "5/1/toufa2.png");
    EXPECT_EQ(toy(), "5/1/wanju1.png");
    EXPECT_EQ(worn("nan", "yifu"), "");
    EXPECT_TRUE(slot("nan", "yupao")->isVisible());
}

TEST_F(ShowScreen, ItCheersAndLeavesRoomForTheSuggestedApps) {
    int made = 0;
    boot();
    ShowView::setCaiNiXiHuanFactory([&made] {
        ++made;
        sprout::Node* panel = sprout::Node::create();
        panel->setName("suggested_apps");
        return panel;
    });
    advance(3.5);
    // The scene is changed directly so that the waits below count from this call.
    screens()->changeScene(SCENE_SHOW, true);
    advance(0.95);  // the view has just been created
    ASSERT_NE(show(), nullptr);
    EXPECT_EQ(h->soundCount("hecai.mp3"), 1);
    advance(1.2);
    // The panel is due between 2.15 seconds (0.95 + 1.2) and 2.35 seconds after the scene change.
    EXPECT_EQ(made, 0);
    advance(0.2);
    EXPECT_EQ(made, 1);
    EXPECT_NE(uiLayer()->getChildByName("suggested_apps"), nullptr);
}

struct TouchCase {
    Vec2 travel;
    bool mirrors;
};

TEST_F(ShowScreen, ATapOfTenPointsMirrorsAndElevenMoves) {
    // Each axis is judged by itself: {10, 10} is about 14 points long and still a tap, while 11 on
    // one axis alone is a move. The limit lies between 10.9 and 11.
    const TouchCase cases[] = {{{10, 10}, true},
                               {{-10, -10.9f}, true},
                               {{11, 0}, false},
                               {{0, -11}, false},
                               {{40, 25}, false}};
    bootTo(SCENE_SHOW);
    sprout::Node* girl = baby("nv");
    // The girl is not reset between cases, so scale, position and centre are read anew each time;
    // after the first case she is already mirrored and shifted by 10.
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.travel.x << "," << c.travel.y);
        const float scaleX = girl->getScaleX();
        const Vec2 was = girl->getPosition();
        const Vec2 at = centre(girl);
        h->press(at);
        // Two moves show that travel counts from the press: for {40, 25} she ends 40 to the right,
        // not 20 + 40.
        h->move(at + c.travel * 0.5f);
        h->move(at + c.travel);
        h->release(at + c.travel);
        h->advanceFrames(1);
        // A tap keeps its small shift as well, so {10, 10} both mirrors her and moves her.
        EXPECT_FLOAT_EQ(girl->getScaleX(), c.mirrors ? -scaleX : scaleX);
        // The piece followed the finger without jumping (the layout is at scale 1 here).
        EXPECT_NEAR(girl->getPositionX(), was.x + c.travel.x, 0.01f);
        EXPECT_NEAR(girl->getPositionY(), was.y + c.travel.y, 0.01f);
    }
}

TEST_F(ShowScreen, ASecondTapMirrorsBack) {
    bootTo(SCENE_SHOW);
    sprout::Node* boy = baby("nan");
    const float scaleX = boy->getScaleX();
    tapNode(boy);
    EXPECT_FLOAT_EQ(boy->getScaleX(), -scaleX);
    tapNode(boy);
    EXPECT_FLOAT_EQ(boy->getScaleX(), scaleX);
}

TEST_F(ShowScreen, TheToyTakesATouchOnlyWhileOneIsWorn) {
    boot();
    advance(3.5);
    data()->setDressWanJu(0);
    goTo(SCENE_SHOW);
    gametest::CountingView* beneath = addViewBeneath();
    sprout::Node* toySlot = show()->getToySlot();
    h->tap(centre(toySlot));
    EXPECT_EQ(beneath->began, 1);  // not claimed: it went on to the view beneath
    data()->setDressWanJu(3);
    // Puts the toy on without entering the scene again, so the same slot goes from empty to
    // filled.
    show()->addWanJu(false, nullptr, Vec2());
    const Vec2 at = centre(toySlot->getChildren()[0]);
    const Vec2 was = toySlot->getPosition();
    h->press(at);
    // 30 points is past the tap limit, so this drag does not mirror; the -1 at the end comes from
    // the later tap alone.
    h->move(at + Vec2(30, 0));
    h->release(at + Vec2(30, 0));
    h->advanceFrames(1);
    EXPECT_EQ(beneath->began, 1);
    EXPECT_NEAR(toySlot->getPositionX(), was.x + 30.f, 0.01f);
    tapNode(toySlot->getChildren()[0]);
    EXPECT_FLOAT_EQ(toySlot->getScaleX(), -1.f);
}

TEST_F(ShowScreen, ASecondFingerNeitherMovesNorMirrorsWhileOneHoldsABaby) {
    bootTo(SCENE_SHOW);
    sprout::Node* girl = baby("nv");
    sprout::Node* boy = baby("nan");
    const Vec2 girlWas = girl->getPosition();
    const Vec2 boyWas = boy->getPosition();
    const Vec2 a = centre(girl);
    const Vec2 b = centre(boy);
    h->press(a, 0);
    h->move(a + Vec2(20, 0), 0);
    h->press(b, 1);  // not claimed: the start of the held touch stays
    h->move(b + Vec2(0, 60), 1);
    // The second finger lifts first, and the girl's drag must survive it: her next move still
    // counts from a.
    h->release(1);
    h->move(a + Vec2(40, 0), 0);
    h->release(0);
    h->advanceFrames(1);
    EXPECT_NEAR(girl->getPositionX(), girlWas.x + 40.f, 0.01f);  // no jump to the other finger
    EXPECT_NEAR(girl->getPositionY(), girlWas.y, 0.01f);
    EXPECT_FLOAT_EQ(girl->getScaleX(), 1.f);
    EXPECT_EQ(boy->getPosition(), boyWas);
    EXPECT_FLOAT_EQ(boy->getScaleX(), 1.f);
    EXPECT_FLOAT_EQ(show()->getTouchStart().x, a.x);
}

TEST_F(ShowScreen, PositionsAndMirroringStartAfreshOnEveryVisit) {
    bootTo(SCENE_SHOW);
    const Vec2 was = baby("nv")->getPosition();
    h->drag(centre(baby("nv")), centre(baby("nv")) + Vec2(80, 0));
    tapNode(baby("nan"));
    goTo(SCENE_MAP);
    goTo(SCENE_SHOW);
    // The babies are looked up again, so no node from the first visit is used.
    EXPECT_EQ(baby("nv")->getPosition(), was);
    EXPECT_FLOAT_EQ(baby("nan")->getScaleX(), 1.f);
}

}  // namespace
}  // namespace dressuptest
