// The repair's three tasks: patching the tear, sewing on the button and choosing the patch.
#include "tests/game/repairclothes/RepairTest.h"

namespace repairtest {
namespace {

// Opens the patching pop-up while the scene is still at the spray step, which works because the
// tear answers taps in every step.
class PatchingTask : public RepairTest {
  protected:
    void SetUp() override {
        RepairTest::SetUp();
        openAtSpray();
        tapNode(part("pobu"));
        // The wait covers both the pop-up coming in and the cloth sliding in after it; an earlier
        // grab could miss the cloth.
        advance(1.1);
        pobu = task<RepairClothesPoBuView>();
        ASSERT_NE(pobu, nullptr);
        points = taskPart(pobu, "ui", "tishi")->getChildren();
        // The tests index points[0] to points[2]. A failed ASSERT in SetUp keeps the test body
        // from running, so those accesses stay in range.
        ASSERT_GE(points.size(), 3u);
    }
    // Precondition for stitching: the needle slides in once the cloth is on, and the last wait
    // covers that slide.
    void placeCloth() {
        grab(taskPart(pobu, "tool", "bu"));
        workOn(taskPart(pobu, "ui", "bu"), RepairClothesPoBuView::kClothX,
               RepairClothesPoBuView::kClothY);
        letGo();
        advance(0.6);
    }
    // Needs the needle in hand. Without a dragged copy, workOn applies no offset and moves the
    // bare finger to the point.
    void stitch(Node* point) {
        workOn(point, RepairClothesPoBuView::kNeedleX, RepairClothesPoBuView::kNeedleY);
    }
    // Reads as the state of the seam: 1 is open, 100 is the highlighted next point, 255 is
    // stitched.
    std::vector<int> opacities() const {
        std::vector<int> out;
        for (Node* p : points)
            out.push_back(p->getOpacity());
        return out;
    }

    // Not owned. The pop-up is destroyed when it finishes closing or is removed, so after that the
    // tests look it up again with task() instead of using this pointer or the points below.
    RepairClothesPoBuView* pobu = nullptr;
    std::vector<Node*> points;
};

TEST_F(PatchingTask, OpensWithTheClothAndPulsingOpenPoints) {
    EXPECT_NE(pobu->getChildByName("grayLayer"), nullptr);
    EXPECT_EQ(taskPart(pobu, "ui", "bu")->getOpacity(), 1);
    EXPECT_TRUE(shown(taskPart(pobu, "tool", "bu")));
    EXPECT_FALSE(taskPart(pobu, "tool", "zhen")->isVisible());
    for (Node* p : points) {
        EXPECT_EQ(p->getOpacity(), 1);
        // The one running action is the pulse.
        EXPECT_EQ(p->getNumberOfRunningActions(), 1u);
    }
}

TEST_F(PatchingTask, TheClothIsPlacedOnceThenTheNeedleComes) {
    grab(taskPart(pobu, "tool", "bu"));
    // The tool in the panel hides as soon as its copy is dragged; its opacity drops to 0 only when
    // the cloth is placed.
    EXPECT_FALSE(taskPart(pobu, "tool", "bu")->isVisible());
    workOn(taskPart(pobu, "ui", "bu"), RepairClothesPoBuView::kClothX,
           RepairClothesPoBuView::kClothY);
    EXPECT_EQ(taskPart(pobu, "ui", "bu")->getOpacity(), 255);
    EXPECT_EQ(taskPart(pobu, "tool", "bu")->getOpacity(), 0);
    // The copy still exists until the finger lifts, but it is hidden the moment the cloth lands.
    EXPECT_FALSE(dropCopy()->isVisible());
    letGo();
    advance(0.6);
    EXPECT_TRUE(shown(taskPart(pobu, "tool", "zhen")));
    // The used-up cloth cannot be taken again (the needle set aside).
    taskPart(pobu, "tool", "zhen")->setVisible(false);
    h->press(centre(taskPart(pobu, "tool", "bu")));
    EXPECT_EQ(dropCopy(), nullptr);
    h->release();
}

TEST_F(PatchingTask, StitchPointsCountOnlyInOrderAndAReleaseKeepsTheDoneOnes) {
    placeCloth();
    grab(taskPart(pobu, "tool", "zhen"));
    ASSERT_NE(dropCopy(), nullptr);
    EXPECT_EQ(static_cast<sprout::Sprite*>(dropCopy())->getTextureFile(), "3/dh1.png");
    EXPECT_EQ(points[0]->getOpacity(), 100);
    // Skipping the first point stitches nothing after it.
    stitch(points[1]);
    // With point 0 open, touching 1 and 2 leaves both at 1. Once 0 and then 1 are touched they
    // become 255, and the highlight moves on to 2.
    stitch(points[2]);
    EXPECT_EQ(points[1]->getOpacity(), 1);
    EXPECT_EQ(points[2]->getOpacity(), 1);
    stitch(points[0]);
    stitch(points[1]);
    EXPECT_EQ(points[0]->getOpacity(), 255);
    EXPECT_EQ(points[1]->getOpacity(), 255);
    EXPECT_EQ(points[2]->getOpacity(), 100);
    EXPECT_EQ(points[0]->getNumberOfRunningActions(), 1u);  // the bounce; the pulse has stopped
    letGo();
    // The highlighted point goes back to open; the stitched ones stay.
    std::vector<int> expected(points.size(), 1);
    // With three points this gives 255, 255, 1: the release drops points[2] from 100 back to 1.
    expected[0] = expected[1] = 255;
    EXPECT_EQ(opacities(), expected);
    EXPECT_NE(task<RepairClothesPoBuView>(), nullptr);
    // The next drag goes on from the first open point.
    grab(taskPart(pobu, "tool", "zhen"));
    EXPECT_EQ(points[2]->getOpacity(), 100);
    letGo();
}

TEST_F(PatchingTask, MovesAfterTheLastPointFindNothingAndTheTaskReportsAfterClosing) {
    placeCloth();
    grab(taskPart(pobu, "tool", "zhen"));
    for (Node* p : points)
        stitch(p);
    // More moves of the same drag: nothing open, nothing highlighted.
    stitch(points.back());
    h->move(Vec2(500, 300));
    EXPECT_EQ(opacities(), std::vector<int>(points.size(), 255));
    // A plain release, because letGo would also let 0.35 s pass and the closing flag is checked at
    // the very moment of release.
    h->release();
    EXPECT_TRUE(pobu->getIsClose());
    EXPECT_TRUE(part("pobu")->isVisible());  // reported only once the pop-up has shrunk away
    advance(0.55);
    EXPECT_EQ(task<RepairClothesPoBuView>(), nullptr);
    EXPECT_FALSE(part("pobu")->isVisible());
}

TEST_F(PatchingTask, APressWhileThePopUpClosesStartsNoDragAndLaterTouchesReachTheScene) {
    placeCloth();
    grab(taskPart(pobu, "tool", "zhen"));
    for (Node* p : points)
        stitch(p);
    h->release();
    // The timing is narrow: 0.35 s after the release the pop-up is still shrinking, and the
    // further 0.3 s below makes 0.65 s, by when it is gone.
    advance(0.35);  // the copy has flown back; the needle shows again while the pop-up closes
    Node* needle = taskPart(pobu, "tool", "zhen");
    ASSERT_TRUE(needle->isVisible());
    ASSERT_NE(task<RepairClothesPoBuView>(), nullptr);
    h->press(centre(needle));
    EXPECT_EQ(dropCopy(), nullptr);
    advance(0.3);  // the pop-up is gone while the finger is still down
    EXPECT_EQ(task<RepairClothesPoBuView>(), nullptr);
    EXPECT_EQ(dropCopy(), nullptr);
    h->release();
    h->advanceFrames(1);
    // Nothing swallows touches: the broken button can be taken.
    tapNode(part("niukou_po"));
    EXPECT_NE(part("niukou_po")->getOpacity(), 255);
}

TEST_F(PatchingTask, ATaskRemovedMidDragTakesItsCopyWithIt) {
    grab(taskPart(pobu, "tool", "bu"));
    ASSERT_NE(dropCopy(), nullptr);
    // Removal without the closing animation. The copy hangs in the effects layer, not under the
    // pop-up, so it does not disappear just because its parent does.
    pobu->removeFromParent();
    EXPECT_EQ(dropCopy(), nullptr);
    h->release();
    h->advanceFrames(1);
    tapNode(part("niukou_po"));
    EXPECT_LT(part("niukou_po")->getOpacity(), 255);  // taken, fading away
}

TEST_F(PatchingTask, TheTaskClaimsEveryTouchSoTheSceneBeneathGetsNone) {
    // The same tap takes the broken button once no pop-up is open, so an unchanged 255 means the
    // touch was swallowed.
    h->tap(centre(part("niukou_po")));
    EXPECT_EQ(part("niukou_po")->getOpacity(), 255);
}

class SewingTask : public RepairTest {
  protected:
    // Repeats the first half of sewButton by hand, since that helper would go on to sew both marks
    // and close the task.
    void SetUp() override {
        RepairTest::SetUp();
        openAtSpray();
        // Each move takes 2 off the dirt's opacity of 255: 127 moves leave 1, and the 128th brings
        // it to 0.
        spray(128);
        mendTear();
        advance(0.6);
        takeBrokenButton();
        advance(0.6);
        grab(tool("niukou"));
        workOn(part("niukou"), RepairClothesToolView::kPieceX, RepairClothesToolView::kPieceY);
        letGo();
        advance(1.0);
        niukou = task<RepairClothesNiuKouView>();
        ASSERT_NE(niukou, nullptr);
        // The marks sit one level deeper than taskPart reaches, inside the button's own node.
        xian1 = taskPart(niukou, "ui", "kouzi")->getChildByName("xian1");
        xian2 = taskPart(niukou, "ui", "kouzi")->getChildByName("xian2");
        ASSERT_NE(xian1, nullptr);
        ASSERT_NE(xian2, nullptr);
    }
    void sew(Node* mark) {
        workOn(mark, RepairClothesNiuKouView::kNeedleX, RepairClothesNiuKouView::kNeedleY);
    }
    RepairClothesNiuKouView* niukou = nullptr;
    Node* xian1 = nullptr;
    Node* xian2 = nullptr;
};

// Unlike the stitch points of the tear, these marks have no order, so the second is sewn first
// here.
TEST_F(SewingTask, MarksAreSewnInAnyOrderAcrossTwoDrags) {
    EXPECT_EQ(xian1->getOpacity(), 1);
    EXPECT_EQ(xian2->getOpacity(), 1);
    EXPECT_TRUE(shown(taskPart(niukou, "tool", "zhen")));
    grab(taskPart(niukou, "tool", "zhen"));
    sew(xian2);
    EXPECT_EQ(xian2->getOpacity(), 255);
    EXPECT_EQ(xian1->getOpacity(), 1);
    letGo();
    EXPECT_NE(task<RepairClothesNiuKouView>(), nullptr);
    EXPECT_EQ(xian2->getOpacity(), 255);  // kept after the unfinished drag
    grab(taskPart(niukou, "tool", "zhen"));
    sew(xian1);
    h->release();
    EXPECT_TRUE(niukou->getIsClose());
    // The scene's own threads stay hidden until the pop-up has closed and reported.
    EXPECT_FALSE(part("niukou/xian1")->isVisible());
    advance(0.55);
    EXPECT_EQ(task<RepairClothesNiuKouView>(), nullptr);
    EXPECT_TRUE(part("niukou/xian1")->isVisible());
    EXPECT_TRUE(part("niukou/xian2")->isVisible());
    // The report and the step change are separate: the threads show by 0.55 s after the release,
    // but the step follows within the next 0.5 s.
    EXPECT_EQ(step(), REPAIRCLOTHES_NIUKOU);
    advance(0.5);
    EXPECT_EQ(step(), REPAIRCLOTHES_BUTIE);
    EXPECT_TRUE(part("tishi/tishi_butie")->isVisible());
}

TEST_F(SewingTask, APressWhileClosingIsIgnored) {
    grab(taskPart(niukou, "tool", "zhen"));
    sew(xian1);
    sew(xian2);
    h->release();
    // Past the copy's flight back but before the pop-up is gone, so the needle is pressed while
    // the task is closing.
    advance(0.35);
    h->press(centre(taskPart(niukou, "tool", "zhen")));
    EXPECT_EQ(dropCopy(), nullptr);
    advance(0.3);
    h->release();
    EXPECT_EQ(task<RepairClothesNiuKouView>(), nullptr);
    EXPECT_EQ(dropCopy(), nullptr);
}

class PatchChooser : public RepairTest {
  protected:
    void SetUp() override {
        RepairTest::SetUp();
        openAtSpray();
        spray(128);
        mendTear();
        advance(0.6);
        takeBrokenButton();
        advance(0.6);
        sewButton();
        advance(1.2);
        ASSERT_EQ(step(), REPAIRCLOTHES_BUTIE);
        grab(tool("butie"));
        workOn(part("butie"), RepairClothesToolView::kPieceX, RepairClothesToolView::kPieceY);
        EXPECT_EQ(part("butie")->getOpacity(), 255);
        // letGo and placePatch are avoided because their waits would use up the slide-in that the
        // first test measures from its first frame.
        h->release();
        h->advanceFrames(1);
        chooser = task<RepairClothesBuTieView>();
        ASSERT_NE(chooser, nullptr);
    }
    // Reads the patch on the clothes in the scene, not an icon in the chooser.
    static std::string patchPicture() {
        return static_cast<sprout::Sprite*>(part("butie"))->getTextureFile();
    }
    RepairClothesBuTieView* chooser = nullptr;
};

TEST_F(PatchChooser, SlidesInAndGrowsItsIconsOneAfterTheOther) {
    // The frame already run in SetUp is 1/60 s, a thirtieth of the slide, so 29/30 of the distance
    // remains: about 193.3 of 200 at scale 1.
    const float s = screens()->getScreenSmallScale(1024, 768);
    // One frame into the 0.5 s slide from 200 design points to the right.
    EXPECT_NEAR(chooser->getPositionX(), RepairClothesBuTieView::kSlideFrom * s * 29.f / 30.f,
                0.5f);
    EXPECT_FALSE(chooserPart("sure")->isVisible());
    EXPECT_EQ(chooser->getParent(), repair());  // a plain child: no grey layer
    EXPECT_EQ(chooser->getChildByName("grayLayer"), nullptr);
    // Icon k (from 0) grows from 0.5 + 0.2 k s for 0.3 s.
    advance(0.45);
    // About 0.47 s in, just before the first icon starts at 0.5 s.
    EXPECT_EQ(chooserPart("butie", 1)->getScale(), 0.f);
    advance(0.05);
    EXPECT_NEAR(chooser->getPositionX(), 0.f, 0.01f);
    // Now about 0.82 s: icon 1 finished at 0.8, icon 2 is growing from 0.7 to 1.0, and icon 3
    // waits until 0.9.
    advance(0.3);
    EXPECT_NEAR(chooserPart("butie", 1)->getScale(), 1.f, 0.01f);
    EXPECT_EQ(chooserPart("butie", 2)->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(chooserPart("butie", 3)->getScale(), 0.f);
    // About 1.42 s, just after the fourth icon ends at 1.1 + 0.3 = 1.4 s.
    advance(0.6);
    for (int tag = 1; tag <= 4; ++tag)
        EXPECT_NEAR(chooserPart("butie", tag)->getScale(), 1.f, 0.01f);
}

TEST_F(PatchChooser, EachPickReplacesThePatchAndTheConfirmAppearsOnce) {
    advance(1.5);
    // Sets the count to zero, so the confirm button's appearance is the one sound expected below.
    h->clearSounds();
    tapNode(chooserPart("butie", 3));
    EXPECT_EQ(patchPicture(), "3/butie3.png");
    EXPECT_TRUE(shown(chooserPart("sure")));
    EXPECT_EQ(h->soundCount("lingling.mp3"), 1);
    tapNode(chooserPart("butie", 1));
    EXPECT_EQ(patchPicture(), "3/butie1.png");
    EXPECT_EQ(h->soundCount("lingling.mp3"), 1);  // no second appearance
    // Picking changes the picture only; it takes the confirm button to remove the chooser and end
    // the scene's steps.
    EXPECT_EQ(step(), REPAIRCLOTHES_BUTIE);
    tapNode(chooserPart("sure"));
    EXPECT_EQ(task<RepairClothesBuTieView>(), nullptr);
    EXPECT_EQ(step(), REPAIRCLOTHES_END);
    EXPECT_TRUE(nextShown());
    EXPECT_EQ(patchPicture(), "3/butie1.png");
}

TEST_F(PatchChooser, ANumberWithoutAPictureKeepsTheSewnPatch) {
    advance(1.5);
    tapNode(chooserPart("butie", 2));
    // Called directly, as the chooser's icons are tagged 1 to 4 and no tap would give this number.
    repair()->addBuTie(99);
    EXPECT_EQ(patchPicture(), "3/butie2.png");
    // The file name alone could survive a failed load, so the size check shows that the sprite
    // still has a picture.
    EXPECT_GT(static_cast<sprout::Sprite*>(part("butie"))->getContentSize().width, 0.f);
    EXPECT_GE(h->logCount("3/butie99.png"), 1);
}

}  // namespace
}  // namespace repairtest
