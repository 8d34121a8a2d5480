// The clothes-repair scene: its steps, the spray, the taps on the tear and the broken button,
// the tool panel, and leaving and coming back.
#include "engine/ui/LoadingBar.h"
#include "game/framework/OrvoScriptHooks.h"
#include "tests/game/repairclothes/RepairTest.h"

namespace repairtest {
namespace {

class RepairClothes : public RepairTest {};

TEST_F(RepairClothes, StartsAtStepOneAndBringsInTheSprayGunAfterOneAndAHalfSeconds) {
    open();
    EXPECT_EQ(step(), REPAIRCLOTHES_START);
    EXPECT_FALSE(nextShown());
    // Places still to fill are nearly invisible; the threads, the bar and the hints hidden.
    EXPECT_EQ(part("niukou")->getOpacity(), 1);
    EXPECT_EQ(part("butie")->getOpacity(), 1);
    EXPECT_FALSE(part("niukou/xian1")->isVisible());
    EXPECT_FALSE(part("niukou/xian2")->isVisible());
    EXPECT_FALSE(part("jindu")->isVisible());
    for (Node* hint : part("tishi")->getChildren()) {
        EXPECT_FALSE(hint->isVisible());
        EXPECT_EQ(hint->getNumberOfRunningActions(), 1u);
    }
    for (const char* name : {"penshuiqiang", "niukou", "butie"}) {
        EXPECT_FALSE(tool(name)->isVisible());
        EXPECT_EQ(tool(name)->getOpacity(), 0);
    }
    advance(1.35);
    EXPECT_EQ(step(), REPAIRCLOTHES_START);
    advance(0.1);
    EXPECT_EQ(step(), REPAIRCLOTHES_PENSHUI);
    EXPECT_EQ(h->soundCount("daojuchuxian.mp3"), 1);
    EXPECT_TRUE(shown(tool("penshuiqiang")));
    EXPECT_EQ(tool("penshuiqiang")->getOpacity(), 255);
    EXPECT_FALSE(tool("niukou")->isVisible());
    EXPECT_EQ(static_cast<sprout::LoadingBar*>(part("jindu/pro"))->getPercent(), 0.f);
    // Entering the same step again changes nothing: no second slide-in.
    repair()->onChangeStep(REPAIRCLOTHES_PENSHUI);
    EXPECT_EQ(h->soundCount("daojuchuxian.mp3"), 1);
}

TEST_F(RepairClothes, TheSprayKeepsItsProgressBetweenDragsAndAdvancesOnlyAtZero) {
    openAtSpray();
    auto* pro = static_cast<sprout::LoadingBar*>(part("jindu/pro"));
    grab(tool("penshuiqiang"));
    EXPECT_TRUE(part("jindu")->isVisible());
    EXPECT_TRUE(h->isSoundLooping("pentou.mp3"));
    ASSERT_NE(dropCopy(), nullptr);
    EXPECT_EQ(dropCopy()->getChildrenCount(), 1u);  // the mist
    workOn(part("hui"), RepairClothesToolView::kSprayX, RepairClothesToolView::kSprayY, 100);
    EXPECT_EQ(part("hui")->getOpacity(), 55);
    EXPECT_NEAR(pro->getPercent(), 200.f / 255.f * 100.f, 0.01f);
    letGo();
    EXPECT_FALSE(part("jindu")->isVisible());
    EXPECT_FALSE(h->isSoundPlaying("pentou.mp3"));
    EXPECT_EQ(step(), REPAIRCLOTHES_PENSHUI);
    advance(0.2);

    // The second drag starts where the first stopped; 27 more moves leave opacity 1.
    grab(tool("penshuiqiang"));
    EXPECT_NEAR(pro->getPercent(), 200.f / 255.f * 100.f, 0.01f);
    workOn(part("hui"), RepairClothesToolView::kSprayX, RepairClothesToolView::kSprayY, 27);
    EXPECT_EQ(part("hui")->getOpacity(), 1);
    letGo();
    EXPECT_EQ(step(), REPAIRCLOTHES_PENSHUI);
    advance(0.2);

    // One more move takes the last of it; the release then moves on to the tear.
    h->clearSounds();
    spray(1);
    EXPECT_EQ(part("hui")->getOpacity(), 0);
    EXPECT_EQ(pro->getPercent(), 100.f);
    EXPECT_EQ(h->soundCount("dress.mp3"), 1);
    EXPECT_EQ(step(), REPAIRCLOTHES_POBU);
    EXPECT_TRUE(part("tishi/tishi_pobu")->isVisible());
    ASSERT_NE(clickHead(), nullptr);
    // The spray gun has flown back into a panel that shows no tool now.
    EXPECT_EQ(tool("penshuiqiang")->getOpacity(), 0);
}

TEST_F(RepairClothes, ToolsOfOtherStepsDoNotDrag) {
    openAtSpray();
    // The new button and the patch are not out yet; shown by force they still do not drag.
    tool("niukou")->setVisible(true);
    tool("niukou")->setOpacity(255);
    tool("penshuiqiang")->setVisible(false);
    h->press(centre(tool("niukou")));
    EXPECT_EQ(dropCopy(), nullptr);
    h->release();
}

struct TearCase {
    const char* name;
    int sprayMoves;  // 0: tapped during step 1
    REPAIRCLOTHES_STEP stepAfter;
};

class TearTapped : public RepairClothes, public ::testing::WithParamInterface<TearCase> {};

// The tear answers taps in every step; mending it early never moves the scene back or past
// the dirt that is still there.
TEST_P(TearTapped, OpensThePatchingTask) {
    const TearCase& c = GetParam();
    if (c.sprayMoves == 0) {
        // Without the curtain, which would cover the first step.
        boot();
        advance(3.5);
        jumpTo(SCENE_REPAIR_NV);
        ASSERT_EQ(step(), REPAIRCLOTHES_START);
    } else {
        open();
    }
    if (c.sprayMoves > 0) {
        advance(2.0);
        spray(c.sprayMoves);
        advance(0.1);
    }
    tapNode(part("pobu"));
    EXPECT_EQ(count<RepairClothesPoBuView>(repair()), 1);
    EXPECT_FALSE(part("tishi/tishi_pobu")->isVisible());
    EXPECT_EQ(clickHead(), nullptr);
    advance(1.1);
    mendTearFromOpenPopup();
    advance(0.6);
    EXPECT_FALSE(part("pobu")->isVisible());
    EXPECT_EQ(count<RepairClothesPoBuView>(repair()), 0);
    advance(1.0);
    EXPECT_EQ(step(), c.stepAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, TearTapped,
    ::testing::Values(TearCase{"DuringTheStart", 0, REPAIRCLOTHES_PENSHUI},
                      TearCase{"WhileSpraying", 10, REPAIRCLOTHES_PENSHUI},
                      TearCase{"WhenItIsTheTearsTurn", 128, REPAIRCLOTHES_NIUKOU_PO}),
    [](const ::testing::TestParamInfo<TearCase>& info) { return info.param.name; });

TEST_F(RepairClothes, TheBrokenButtonIsTakenOnceAndFalls) {
    openAtSpray();
    spray(128);
    mendTear();
    advance(0.6);
    ASSERT_EQ(step(), REPAIRCLOTHES_NIUKOU_PO);
    ASSERT_NE(clickHead(), nullptr);
    Node* broken = part("niukou_po");
    const Vec2 from = broken->getPosition();
    h->press(centre(broken));
    EXPECT_EQ(broken->getOpacity(), 254);
    EXPECT_EQ(clickHead(), nullptr);
    h->release();
    advance(0.5);
    EXPECT_EQ(broken->getOpacity(), 0);
    EXPECT_NEAR(broken->getPositionY(), from.y - RepairClothesView::kBrokenButtonDrop, 0.01f);
    EXPECT_EQ(step(), REPAIRCLOTHES_NIUKOU);
    EXPECT_TRUE(part("tishi/tishi_niukou")->isVisible());
    EXPECT_TRUE(shown(tool("niukou")));

    // A second press on it (its opacity restored by force) does nothing while it is not 255.
    broken->setOpacity(254);
    h->tap(centre(broken));
    EXPECT_EQ(broken->getNumberOfRunningActions(), 0u);
}

TEST_F(RepairClothes, TheNewButtonIsPlacedOnceAndOpensTheSewingTask) {
    openAtSpray();
    spray(128);
    mendTear();
    advance(0.6);
    takeBrokenButton();
    advance(0.6);
    grab(tool("niukou"));
    workOn(part("niukou"), RepairClothesToolView::kPieceX, RepairClothesToolView::kPieceY);
    EXPECT_EQ(part("niukou")->getOpacity(), 255);
    EXPECT_EQ(tool("niukou")->getOpacity(), 0);
    EXPECT_FALSE(dropCopy()->isVisible());
    EXPECT_FALSE(part("tishi/tishi_niukou")->isVisible());
    EXPECT_EQ(count<RepairClothesNiuKouView>(repair()), 0);
    letGo();
    EXPECT_EQ(count<RepairClothesNiuKouView>(repair()), 1);
    // The used-up tool is shown again but stays invisible.
    EXPECT_TRUE(tool("niukou")->isVisible());
    EXPECT_EQ(tool("niukou")->getOpacity(), 0);
}

TEST_F(RepairClothes, PlayedInOrderItEndsWithBalloonsAndTheNextButton) {
    openAtSpray();
    spray(128);
    playFromTear();
    EXPECT_EQ(step(), REPAIRCLOTHES_END);
    EXPECT_TRUE(nextShown());
    EXPECT_EQ(count<StepEndView>(repair()), 1);
    EXPECT_EQ(count<RepairClothesBuTieView>(repair()), 0);
    EXPECT_EQ(static_cast<sprout::Sprite*>(part("butie"))->getTextureFile(), "3/butie2.png");
    EXPECT_TRUE(part("niukou/xian1")->isVisible());
    EXPECT_TRUE(part("niukou/xian2")->isVisible());
}

// Finishing tasks out of order moves the scene forward to the first task still open; hints
// never point at a piece that is gone, and the scene still reaches its end.
TEST_F(RepairClothes, TasksFinishedOutOfOrderNeverSendTheSceneBack) {
    openAtSpray();
    takeBrokenButton();
    advance(0.5);
    EXPECT_EQ(step(), REPAIRCLOTHES_PENSHUI);
    mendTear();
    advance(1.0);
    EXPECT_EQ(step(), REPAIRCLOTHES_PENSHUI);
    EXPECT_TRUE(shown(tool("penshuiqiang")));
    spray(128);
    // Tear and broken button are done: straight on to the new button, no tap hint anywhere.
    EXPECT_EQ(step(), REPAIRCLOTHES_NIUKOU);
    EXPECT_EQ(clickHead(), nullptr);
    EXPECT_FALSE(part("tishi/tishi_pobu")->isVisible());
    advance(0.6);
    sewButton();
    advance(1.2);
    EXPECT_EQ(step(), REPAIRCLOTHES_BUTIE);
    placePatch();
    tapNode(chooserPart("butie", 1));
    advance(0.2);
    tapNode(chooserPart("sure"));
    advance(0.1);
    EXPECT_EQ(step(), REPAIRCLOTHES_END);
    EXPECT_TRUE(nextShown());
}

TEST_F(RepairClothes, TwoFingersOnTheTearOpenOneTask) {
    openAtSpray();
    h->press(centre(part("pobu")), 0);
    h->press(centre(part("pobu")), 1);
    h->advanceFrames(1);
    h->release(1);
    h->release(0);
    h->advanceFrames(1);
    EXPECT_EQ(count<RepairClothesPoBuView>(repair()), 1);
}

TEST_F(RepairClothes, ASecondFingerDoesNotTakeOverThePress) {
    openAtSpray();
    h->press(centre(part("niukou_po")), 0);
    h->press(centre(part("pobu")), 1);
    h->release(1);
    h->advanceFrames(1);
    EXPECT_EQ(count<RepairClothesPoBuView>(repair()), 0);
    h->release(0);
    advance(0.5);
    EXPECT_EQ(part("niukou_po")->getOpacity(), 0);
    EXPECT_EQ(count<RepairClothesPoBuView>(repair()), 0);
}

TEST_F(RepairClothes, NextLeadsFromTheGirlToTheBoyAndFromTheBoyToTheMap) {
    openAtSpray();
    EXPECT_EQ(static_cast<sprout::Sprite*>(part("yifu"))->getTextureFile(), "3/nv_yifu.png");
    spray(128);
    playFromTear();
    bar()->onNext(nullptr);
    advance(1.0);
    EXPECT_EQ(screen(), SCENE_REPAIR_NAN);
    ASSERT_NE(repair(), nullptr);
    EXPECT_EQ(step(), REPAIRCLOTHES_START);
    EXPECT_EQ(static_cast<sprout::Sprite*>(part("yifu"))->getTextureFile(), "3/nan_yifu.png");
    advance(2.0);
    // The boy's tasks load the boy's close-ups.
    tapNode(part("pobu"));
    advance(0.1);
    EXPECT_EQ(static_cast<sprout::Sprite*>(taskPart(task<RepairClothesPoBuView>(), "ui", "bg"))
                  ->getTextureFile(),
              "3/pobu_bg_nan.png");
    advance(1.0);
    mendTearFromOpenPopup();
    advance(0.6);
    spray(128);
    takeBrokenButton();
    advance(0.6);
    grab(tool("niukou"));
    workOn(part("niukou"), RepairClothesToolView::kPieceX, RepairClothesToolView::kPieceY);
    letGo();
    advance(0.1);
    EXPECT_EQ(static_cast<sprout::Sprite*>(taskPart(task<RepairClothesNiuKouView>(), "ui", "bg"))
                  ->getTextureFile(),
              "3/niukou_bg_nan.png");
    bar()->onNext(nullptr);
    advance(1.0);
    EXPECT_EQ(screen(), SCENE_MAP);
}

struct LeaveCase {
    const char* name;
    double closingFor;  // < 0: the pop-up is open; else the time since it began to close
};

class LeavingMidTask : public RepairClothes, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingMidTask, ComingBackStartsWithTheGirlAtStepOne) {
    openAtSpray();
    tapNode(part("pobu"));
    advance(1.1);
    RepairClothesPoBuView* pobu = task<RepairClothesPoBuView>();
    ASSERT_NE(pobu, nullptr);
    if (GetParam().closingFor >= 0) {
        grab(taskPart(pobu, "tool", "bu"));
        workOn(taskPart(pobu, "ui", "bu"), RepairClothesPoBuView::kClothX,
               RepairClothesPoBuView::kClothY);
        letGo();
        advance(0.6);
        grab(taskPart(pobu, "tool", "zhen"));
        for (Node* point : taskPart(pobu, "ui", "tishi")->getChildren())
            workOn(point, RepairClothesPoBuView::kNeedleX, RepairClothesPoBuView::kNeedleY);
        h->release();
        advance(GetParam().closingFor);
    } else {
        grab(taskPart(pobu, "tool", "bu"));  // mid-drag
    }
    screens()->changeScene(SCENE_MAP, true);
    advance(2.8);
    if (h->isDown(0)) h->release();
    EXPECT_EQ(dropCopy(), nullptr);
    EXPECT_EQ(screen(), SCENE_MAP);
    screens()->changeScene(SCENE_REPAIR_NV, true);
    advance(1.0);
    ASSERT_NE(repair(), nullptr);
    EXPECT_EQ(step(), REPAIRCLOTHES_START);
    EXPECT_EQ(count<RepairClothesPoBuView>(repair()), 0);
    EXPECT_TRUE(part("pobu")->isVisible());
    EXPECT_EQ(part("hui")->getOpacity(), 255);
    advance(2.0);
    EXPECT_EQ(step(), REPAIRCLOTHES_PENSHUI);
    // Touches reach the scene again.
    tapNode(part("pobu"));
    EXPECT_EQ(count<RepairClothesPoBuView>(repair()), 1);
}

INSTANTIATE_TEST_SUITE_P(Moments, LeavingMidTask,
                         ::testing::Values(LeaveCase{"PopUpOpen", -1.0},
                                           LeaveCase{"PopUpClosing", 0.1}),
                         [](const ::testing::TestParamInfo<LeaveCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace repairtest

namespace repairtest {
namespace {

TEST_F(RepairClothes, ScriptsReadTheStepAndTheStepShortcutLeavesEarlierTasksDone) {
    openAtSpray();
    std::string value, error;
    ASSERT_TRUE(OrvoScriptHooks::readKey("step", value));
    EXPECT_EQ(value, "2");
    ASSERT_TRUE(OrvoScriptHooks::readKey("repair.outfit", value));
    EXPECT_EQ(value, "nv");
    EXPECT_FALSE(OrvoScriptHooks::runHook("repair.step", {"9"}, error));
    EXPECT_FALSE(OrvoScriptHooks::runHook("repair.step", {"2"}, error));  // not forward
    ASSERT_TRUE(OrvoScriptHooks::runHook("repair.step", {"6"}, error)) << error;
    EXPECT_EQ(step(), REPAIRCLOTHES_BUTIE);
    EXPECT_EQ(part("hui")->getOpacity(), 0);
    EXPECT_FALSE(part("pobu")->isVisible());
    EXPECT_EQ(part("niukou_po")->getOpacity(), 0);
    EXPECT_TRUE(part("niukou/xian1")->isVisible());
    advance(0.6);
    EXPECT_TRUE(shown(tool("butie")));
    // The scene's keys go with it.
    screens()->changeScene(SCENE_MAP, false);
    h->advanceFrames(1);
    EXPECT_FALSE(OrvoScriptHooks::readKey("repair.dirt", value));
}

}  // namespace
}  // namespace repairtest
