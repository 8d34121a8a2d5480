// The doll and pacifier pickers, the pacifiers taken away, and the panel's bring-in.
#include "engine/scene/Sprite.h"
#include "game/framework/OrvoHeadManager.h"
#include "game/scenes/play/PlayNaiZuiView.h"
#include "game/scenes/play/PlayWaWaView.h"
#include "tests/game/play/PlayTest.h"

namespace {

// Checks what dropping a tool on its place starts: a picker opens, a tapped icon changes the
// picture in the scene, and the confirm button moves the step on. Each test enters the chain at
// the step it needs, so none relies on another. The wait after a drop matters: placeTool spends a
// single frame after the release, so that the motion which follows can be timed, while the
// fixture's dragToolTo lets 0.4 s pass.
class PlayPickers : public playtest::PlayFixture {
  protected:
    void SetUp() override {
        PlayFixture::SetUp();
        open();
    }
    // The picker's icon with that tag, or its confirm button.
    static sprout::Node* pickerNode(OrvoBaseView* picker, const std::string& name, int tag = -1) {
        // The icons share one name and differ by tag, so a search by name alone is not enough. A
        // negative tag accepts the first child of that name; nullptr means no match.
        sprout::Node* group = picker->getUINode()->getChildByName("tool")->getChildByName("tool1");
        for (sprout::Node* child : group->getChildren())
            if (child->getName() == name && (tag < 0 || child->getTag() == tag)) return child;
        return nullptr;
    }
    static std::string picture(sprout::Node* node) { return harness::NodeReadings::picture(node); }
    // Drags the tool onto the target without waiting afterwards.
    void placeTool(const std::string& name, sprout::Node* target) {
        // The press must come first: moveWorkTo measures its offset on the held copy and takes it
        // as zero when there is none.
        pressTool(name);
        moveWorkTo(centre(target));
        h->release(0);
        h->advanceFrames(1);
    }
};

TEST_F(PlayPickers, DollPickerScalesItsIconsInOneAfterAnotherAndConfirmsAfterThePick) {
    jump(PLAY_STEP_WAWA);
    placeTool("wawa", node("wawa"));
    ASSERT_EQ(step(), PLAY_STEP_WAWA_XUAN);
    EXPECT_EQ(node("wawa")->getOpacity(), 255);
    auto* picker = first<PlayWaWaView>(view);
    ASSERT_NE(picker, nullptr);
    sprout::Node* sure = pickerNode(picker, "sure");
    EXPECT_FALSE(shown(sure));
    // Icon k starts 0.5 + 0.1 k s in and takes 0.2 s.
    EXPECT_FLOAT_EQ(pickerNode(picker, "wawa", 1)->getScale(), 0.f);
    // Here k counts from 0. Tag 1 runs from 0.5 to 0.7 s and is full at 0.72 s; tag 4 runs from
    // 0.8 to 1.0 s, so it is still at 0 then and full at 1.07 s.
    advance(0.72);
    EXPECT_FLOAT_EQ(pickerNode(picker, "wawa", 1)->getScale(), 1.f);
    EXPECT_FLOAT_EQ(pickerNode(picker, "wawa", 4)->getScale(), 0.f);
    advance(0.35);
    EXPECT_FLOAT_EQ(pickerNode(picker, "wawa", 4)->getScale(), 1.f);
    EXPECT_NEAR(picker->getPositionX(), 0.f, 0.01f);  // slid in

    h->clearSounds();
    tapNode(pickerNode(picker, "wawa", 2));
    EXPECT_EQ(picture(node("wawa")), "1/1/wanju2.png");
    EXPECT_TRUE(shown(sure));
    EXPECT_EQ(h->soundCount("lingling.mp3"), 1);
    advance(0.4);
    tapNode(pickerNode(picker, "wawa", 3));
    EXPECT_EQ(picture(node("wawa")), "1/1/wanju3.png");
    EXPECT_EQ(h->soundCount("lingling.mp3"), 1);  // no second appearance
    tapNode(sure);
    EXPECT_EQ(step(), PLAY_STEP_NAIZUI_NV);
    EXPECT_EQ(first<PlayWaWaView>(view), nullptr);
}

TEST_F(PlayPickers, PacifiersAreChosenForEachBabySuckedAndTakenAwayInEitherOrder) {
    jump(PLAY_STEP_NAIZUI_NV);
    // The pacifier does nothing on the boy first.
    dragToolTo("naizui", node("nan/naizui"));
    EXPECT_EQ(step(), PLAY_STEP_NAIZUI_NV);
    dragToolTo("naizui", node("nv/naizui"));
    ASSERT_EQ(step(), PLAY_STEP_NAIZUI_NV_XUAN);
    auto* picker = first<PlayNaiZuiView>(view);
    ASSERT_NE(picker, nullptr);
    advance(1.2);
    tapNode(pickerNode(picker, "naizui", 3));
    EXPECT_EQ(picture(node("nv/naizui")), "1/1/naizui3.png");
    tapNode(pickerNode(picker, "sure"));
    EXPECT_EQ(step(), PLAY_STEP_NAIZUI_NAN);
    // pressTool needs the tool at rest, so its slide is given time to end.
    advance(0.6);
    dragToolTo("naizui", node("nan/naizui"));
    ASSERT_EQ(step(), PLAY_STEP_NAIZUI_NAN_XUAN);
    picker = first<PlayNaiZuiView>(view);
    ASSERT_NE(picker, nullptr);
    advance(1.2);
    tapNode(pickerNode(picker, "naizui", 1));
    EXPECT_EQ(picture(node("nan/naizui")), "1/1/naizui1.png");
    EXPECT_EQ(picture(node("nv/naizui")), "1/1/naizui3.png");
    tapNode(pickerNode(picker, "sure"));
    EXPECT_EQ(step(), PLAY_STEP_XI_NAIZUI);
    EXPECT_EQ(h->soundCount("xinaizui.mp3"), 1);
    // The two waits bracket the change of step: not yet after 1.9 s, done after 2.1 s.
    advance(1.9);
    EXPECT_EQ(step(), PLAY_STEP_XI_NAIZUI);
    advance(0.2);
    ASSERT_EQ(step(), PLAY_STEP_NAIZUI_QU);

    // Two fingers: only the first pacifier is claimed, and its release takes it.
    h->press(centre(node("nan/naizui")), 0);
    h->press(centre(node("nv/naizui")), 1);
    h->advanceFrames(1);
    // A claimed pacifier drops to 254, one below full, which tells it from the unclaimed one at
    // 255.
    EXPECT_EQ(node("nan/naizui")->getOpacity(), 254);
    EXPECT_EQ(node("nv/naizui")->getOpacity(), 255);
    // The unclaimed finger goes up first and must take nothing.
    h->release(1);
    h->release(0);
    advance(0.6);
    EXPECT_FALSE(shown(node("nan/naizui")));
    // A taken pacifier is not taken again.
    EXPECT_EQ(step(), PLAY_STEP_NAIZUI_QU);
    h->tap(centre(node("nv/naizui")));
    EXPECT_EQ(step(), PLAY_STEP_PINTU_NV);
}

TEST_F(PlayPickers, ABottleUsedDuringItsSlideComesBackToItsHomeWithOneWobble) {
    // Entered without jump(), whose 0.6 s would let the slide finish.
    view->onChangeStep(PLAY_STEP_NAIPING_NV);
    advance(0.08);  // on its way in
    sprout::Node* bottle = tools->getTool("naiping");
    ASSERT_GT(bottle->getPositionX(), 960.f);
    placeTool("naiping", node("nv/naiping"));
    ASSERT_EQ(step(), PLAY_STEP_NAIPING_NAN);
    advance(1.0);
    sprout::Vec2 home;
    // The records name a tool with "tool1" in front. Without a match, home would keep its default
    // value.
    for (const TOOLPOSITION& record : tools->getToolPositions())
        if (record.name == "tool1naiping") home = record.position;
    EXPECT_NEAR(bottle->getPositionX(), home.x, 0.01f);
    EXPECT_NEAR(bottle->getPositionY(), home.y, 0.01f);
    // A slide still running beside the wobble would make this 2.
    EXPECT_EQ(bottle->getNumberOfRunningActions(), 1u);  // one wobble
}

TEST_F(PlayPickers, AToolOfAnotherStepStartsNoDrag) {
    jump(PLAY_STEP_WAWA);
    // Shown by hand: the doll step's panel offers only the doll.
    sprout::Node* apple = tools->getTool("pingguo");
    // Made visible, opaque and raised, so that a refused drag is not just down to the apple being
    // hidden or covered.
    apple->setVisible(true);
    apple->setOpacity(255);
    apple->setLocalZOrder(10);
    h->press(centre(apple));
    h->advanceFrames(1);
    EXPECT_EQ(dragCopy(), nullptr);
    h->release(0);
}

}  // namespace
