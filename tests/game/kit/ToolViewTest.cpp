// The tool panel's press / drag / tap protocol, its home records and reset, on the kit's panel
// layout (tests/fixtures/kit/panel.csb):
//
//   tool/tool1: bg 0..500 x 0..300 (beneath everything), tuoba#1 at (100,100) with its shadow,
//     zhen#2 at (150,100) over tuoba, xian#3 under a "noclick", jiandao#4 under its "yingzi",
//     bao#8 (a plain node with children), boxes heziguan#5 / hezikai#6 (open box hidden)
//   tool/tool2 at (600,0): tuoba#1 at (120,110), tuoba#7 at (250,100) turned 30 degrees
// Tools are 80 x 80 pictures.

#include "engine/actions/MoveBy.h"
#include "engine/scene/MotionStreak.h"
#include "engine/scene/RenderTexture.h"
#include "tests/game/kit/KitTest.h"

namespace kittest {
namespace {

using sprout::Vec2;

class ToolViewTest : public KitTest {};

struct PressCase {
    Vec2 at;
    const char* pressed;  // the tool that takes the press; "" when the touch is not claimed
    bool taps;
};

TEST_F(ToolViewTest, ThePressGoesToTheToolDrawnOnTopSkippingShadowsAndNoclick) {
    const PressCase cases[] = {
        {{125, 100}, "zhen", true},     // tuoba and zhen overlap: the later child is on top
        {{75, 100}, "tuoba", true},     // tuoba alone
        {{250, 100}, "xian", true},     // a "noclick" over xian is skipped
        {{350, 100}, "jiandao", true},  // its "yingzi" over jiandao is skipped
        {{720, 110}, "tuoba", true},    // the second group is searched too
        {{30, 250}, "bg", false},       // the panel's background claims but never taps
        {{800, 600}, "", false},        // nothing there
    };
    boot();
    CountingView* under = addCounter();
    KitPanel* panel = addPanel();
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.pressed);
        panel->calls.clear();
        under->began = 0;
        h->clearSounds();
        h->tap(c.at);
        bool claimed = *c.pressed != '\0';
        EXPECT_EQ(under->began, claimed ? 0 : 1);
        EXPECT_EQ(panel->named("began"),
                  claimed ? std::vector<std::string>{c.pressed} : std::vector<std::string>{});
        EXPECT_EQ(panel->named("click"),
                  c.taps ? std::vector<std::string>{c.pressed} : std::vector<std::string>{});
        EXPECT_EQ(h->soundCount("click_btn.mp3"), c.taps ? 1 : 0);
        EXPECT_EQ(panel->count("moved") + panel->count("ended"), 0);
        EXPECT_EQ(dropCopy(), nullptr);
    }
}

TEST_F(ToolViewTest, HiddenAndTransparentToolsNeverTakeThePress) {
    boot();
    KitPanel* panel = addPanel();
    panel->tool("tool1/zhen")->setOpacity(0);
    h->tap(Vec2(125, 100));
    panel->tool("tool1/tuoba")->setVisible(false);
    h->tap(Vec2(75, 100));
    // zhen is transparent, so tuoba beneath it is pressed; then tuoba is hidden and only the
    // background is left.
    EXPECT_EQ(panel->named("began"), (std::vector<std::string>{"tuoba", "bg"}));
    EXPECT_EQ(panel->named("click"), (std::vector<std::string>{"tuoba"}));
}

struct TravelCase {
    float dx, dy;
    bool taps;
};

TEST_F(ToolViewTest, AReleaseUpTo50PointsAwayOnEachAxisIsATap) {
    const TravelCase cases[] = {
        {50, 0, true},     {50.9f, 0, true}, {51, 0, false},  {0, 50.9f, true}, {0, -51, false},
        {-50.9f, 0, true}, {-51, 0, false},  {50, -50, true}, {30, 51, false},  {0, 0, true},
    };
    boot();
    KitPanel* panel = addPanel();
    for (const TravelCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        panel->calls.clear();
        h->press(Vec2(75, 100));
        h->move(Vec2(75 + c.dx / 2, 100 + c.dy / 2));  // moves of a press do nothing
        h->advanceFrames(1);
        h->release(Vec2(75 + c.dx, 100 + c.dy));
        h->advanceFrames(1);
        EXPECT_EQ(panel->count("click"), c.taps ? 1 : 0);
        EXPECT_EQ(panel->count("moved"), 0);
        EXPECT_EQ(panel->count("ended"), 0);
    }
}

TEST_F(ToolViewTest, DraggingHidesTheToolAndItsShadowUntilTheCopyHasFlownBack) {
    boot();
    KitPanel* panel = addPanel();
    panel->drags["tuoba"] = "";
    sprout::Node* tuoba = panel->tool("tool1/tuoba");
    sprout::Node* shadow = panel->getYingZi(tuoba);
    ASSERT_NE(shadow, nullptr);

    h->press(Vec2(75, 100));
    ASSERT_NE(dropCopy(), nullptr);
    EXPECT_EQ(h->soundCount("drop_music.mp3"), 1);
    EXPECT_FALSE(tuoba->isVisible());
    EXPECT_FALSE(shadow->isVisible());
    EXPECT_EQ(panel->getClickNode(), nullptr);  // the press became a drag
    EXPECT_EQ(panel->getDropNode(), tuoba);

    h->move(Vec2(400, 500));
    h->advanceFrames(1);
    EXPECT_EQ(dropCopy()->getPosition(), Vec2(400, 500));
    h->release(Vec2(400, 500));
    EXPECT_EQ(panel->named("ended"), (std::vector<std::string>{"tuoba"}));
    EXPECT_EQ(panel->count("click"), 0);

    h->advanceSeconds(0.25);
    ASSERT_NE(dropCopy(), nullptr);
    EXPECT_FALSE(tuoba->isVisible());
    EXPECT_FALSE(shadow->isVisible());
    Vec2 flying = dropCopy()->getPosition();
    EXPECT_LT(flying.x, 400.f);
    EXPECT_LT(flying.y, 500.f);

    h->advanceSeconds(0.1);
    EXPECT_EQ(dropCopy(), nullptr);
    EXPECT_TRUE(tuoba->isVisible());
    EXPECT_TRUE(shadow->isVisible());
    EXPECT_EQ(panel->getDropNode(), nullptr);
    EXPECT_EQ(panel->getDropingView(), nullptr);
}

TEST_F(ToolViewTest, TheCopyFliesStraightBackOntoTheTool) {
    boot();
    KitPanel* panel = addPanel();
    panel->drags["jiandao"] = "";
    h->press(Vec2(350, 100));
    h->move(Vec2(600, 600));
    h->release(Vec2(600, 600));
    h->advanceFrames(9);  // half of the 0.3 s flight
    ASSERT_NE(dropCopy(), nullptr);
    EXPECT_NEAR(dropCopy()->getPositionX(), 475.f, 1.f);
    EXPECT_NEAR(dropCopy()->getPositionY(), 350.f, 1.f);
    h->advanceFrames(10);
    EXPECT_EQ(dropCopy(), nullptr);
}

TEST_F(ToolViewTest, AToolUsedUpDuringTheDragComesBackShownButInvisible) {
    boot();
    KitPanel* panel = addPanel();
    panel->drags["tuoba"] = "";
    panel->useUpOnMove = true;
    sprout::Node* tuoba = panel->tool("tool1/tuoba");

    h->drag(Vec2(75, 100), Vec2(300, 500), 0.2, 4);
    EXPECT_EQ(panel->workPoints.size(), 1u);  // the copy was hidden by the first move
    h->advanceSeconds(0.35);
    EXPECT_EQ(dropCopy(), nullptr);
    EXPECT_TRUE(tuoba->isVisible());
    EXPECT_EQ(tuoba->getOpacity(), 0);
    // Opacity 0 is never hit: the background beneath takes the next press.
    panel->calls.clear();
    h->tap(Vec2(75, 100));
    EXPECT_EQ(panel->named("began"), (std::vector<std::string>{"bg"}));
}

TEST_F(ToolViewTest, NoOtherViewGetsATouchWhileACopyIsOnScreen) {
    boot();
    CountingView* under = addCounter();
    KitPanel* panel = addPanel();
    panel->drags["tuoba"] = "";
    panel->drags["zhen"] = "";

    h->press(Vec2(75, 100));
    // A second finger while dragging: elsewhere, and on another tool.
    h->tap(Vec2(800, 600), 1);
    h->tap(Vec2(170, 100), 1);
    h->release(Vec2(300, 300));
    // And during the flight back.
    h->advanceSeconds(0.1);
    h->tap(Vec2(800, 600));
    h->tap(Vec2(170, 100));
    EXPECT_EQ(under->began, 0);
    EXPECT_EQ(panel->named("began"), (std::vector<std::string>{"tuoba"}));

    h->advanceSeconds(0.3);
    ASSERT_EQ(dropCopy(), nullptr);
    h->tap(Vec2(800, 600));
    EXPECT_EQ(under->began, 1);
}

TEST_F(ToolViewTest, ACopyOfASpriteShowsItsPictureUnderTheFingerWithASmallPop) {
    // A window twice the design size: the copy grows to the fitted scale 2.
    boot({2048, 1536});
    KitPanel* panel = addPanel();
    panel->drags["tuoba"] = "";
    h->press(Vec2(75, 100));
    auto* copy = dynamic_cast<sprout::Sprite*>(dropCopy());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getTextureFile(), "kit/tool.png");
    EXPECT_EQ(copy->getLocalZOrder(), 100);
    EXPECT_EQ(copy->getAnchorPoint(), Vec2(0.8f, 0.2f));
    EXPECT_EQ(copy->getPosition(), Vec2(75, 100));
    EXPECT_FLOAT_EQ(copy->getScaleX(), 1.6f);
    EXPECT_FLOAT_EQ(copy->getScaleY(), 1.6f);
    EXPECT_EQ(copy->getChildrenCount(), 0u);
    h->advanceSeconds(0.55);
    EXPECT_FLOAT_EQ(copy->getScaleX(), 2.f);
    EXPECT_FLOAT_EQ(copy->getScaleY(), 2.f);
    h->release(Vec2(75, 100));
}

TEST_F(ToolViewTest, ACopyOfAPlainNodeIsAnEmptySpriteOfItsSizeCarryingItsChildren) {
    boot();
    KitPanel* panel = addPanel();
    panel->drags["bao"] = "";
    h->press(Vec2(250, 230));
    auto* copy = dynamic_cast<sprout::Sprite*>(dropCopy());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getTexture(), nullptr);
    EXPECT_EQ(copy->getContentSize(), sprout::Size(100, 60));
    ASSERT_EQ(copy->getChildrenCount(), 2u);

    auto* pic = dynamic_cast<sprout::Sprite*>(copy->getChildren()[0]);
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->getTextureFile(), "kit/icon.png");
    EXPECT_EQ(pic->getPosition(), Vec2(30, 30));
    EXPECT_FLOAT_EQ(pic->getScaleX(), 0.5f);
    EXPECT_EQ(pic->getOpacity(), 200);

    // The plain child comes out empty, at the origin, with its size and anchor; one level only.
    sprout::Node* sub = copy->getChildren()[1];
    EXPECT_EQ(dynamic_cast<sprout::Sprite*>(sub), nullptr);
    EXPECT_EQ(sub->getPosition(), Vec2(0, 0));
    EXPECT_EQ(sub->getContentSize(), sprout::Size(20, 20));
    EXPECT_EQ(sub->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sub->getChildrenCount(), 0u);
    h->release(Vec2(250, 230));
}

TEST_F(ToolViewTest, AReaderCopyTakesTwoLevelsOfChildren) {
    boot();
    KitPanel* panel = addPanel();
    panel->drags["bao"] = "reader";
    h->press(Vec2(250, 230));
    sprout::Node* copy = dropCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getContentSize(), sprout::Size(100, 60));
    ASSERT_EQ(copy->getChildrenCount(), 2u);
    sprout::Node* sub = copy->getChildren()[1];
    ASSERT_EQ(sub->getChildrenCount(), 1u);
    auto* subpic = dynamic_cast<sprout::Sprite*>(sub->getChildren()[0]);
    ASSERT_NE(subpic, nullptr);
    EXPECT_EQ(subpic->getTextureFile(), "kit/icon.png");
    EXPECT_EQ(subpic->getPosition(), Vec2(5, 5));
    h->release(Vec2(250, 230));
}

TEST_F(ToolViewTest, ARenderTextureChildIsCopiedAsAPictureOfItsCurrentImage) {
    boot();
    KitPanel* panel = addPanel();
    // A drawing board: a plain tool holding a render texture that itself has a child.
    sprout::Node* board = sprout::Node::create();
    board->setName("huaban");
    board->setTag(9);
    board->setContentSize(sprout::Size(60, 60));
    board->setPosition(650, 450);
    sprout::RenderTexture* canvas = sprout::RenderTexture::create(40, 40);
    canvas->setPosition(30, 30);
    canvas->setScale(0.5f, 0.75f);
    canvas->setOpacity(180);
    canvas->addChild(sprout::Node::create());
    board->addChild(canvas);
    panel->tool("tool1")->addChild(board);
    panel->drags["huaban"] = "reader";

    h->press(Vec2(670, 470));
    sprout::Node* copy = dropCopy();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->getChildrenCount(), 1u);
    auto* picture = dynamic_cast<sprout::Sprite*>(copy->getChildren()[0]);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->getTexture(), nullptr);
    EXPECT_NE(picture->getTexture(), canvas->getTexture());  // a copy, not the live picture
    EXPECT_EQ(picture->getContentSize(), sprout::Size(40, 40));
    EXPECT_EQ(picture->getAnchorPoint(), canvas->getSprite()->getAnchorPoint());
    EXPECT_EQ(picture->getPosition(), Vec2(30, 30));
    EXPECT_FLOAT_EQ(picture->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(picture->getScaleY(), 0.75f);
    EXPECT_EQ(picture->getOpacity(), 180);
    EXPECT_EQ(picture->getChildrenCount(), 0u);  // a render texture's children are not copied
    EXPECT_FALSE(board->isVisible());
    h->release(Vec2(670, 470));
    h->advanceSeconds(0.35);
    EXPECT_TRUE(board->isVisible());
}

TEST_F(ToolViewTest, APictureNameShowsThatPictureInsteadOfTheTool) {
    boot();
    KitPanel* panel = addPanel();
    panel->drags["xian"] = "kit/held.png";
    h->press(Vec2(250, 100));
    auto* copy = dynamic_cast<sprout::Sprite*>(dropCopy());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getTextureFile(), "kit/held.png");
    EXPECT_EQ(copy->getContentSize(), sprout::Size(50, 30));
    EXPECT_FALSE(panel->tool("tool1/xian")->isVisible());
    h->release(Vec2(250, 100));
}

TEST_F(ToolViewTest, TheWorkingPointIsOffsetByTheCopysShownSize) {
    boot();
    KitPanel* panel = addPanel();
    panel->drags["tuoba"] = "";
    h->press(Vec2(75, 100));
    h->advanceSeconds(0.6);  // the pop has settled at scale 1
    h->move(Vec2(500, 400));
    ASSERT_EQ(panel->workPoints.size(), 1u);
    // (-0.3, 0.3) of an 80 x 80 copy: up and to the left of the finger.
    EXPECT_NEAR(panel->workPoints[0].x, 476.f, 1e-3f);
    EXPECT_NEAR(panel->workPoints[0].y, 424.f, 1e-3f);
    h->release(Vec2(500, 400));
}

TEST_F(ToolViewTest, TheStreakFollowsTheCopyAndGoesAtTheRelease) {
    boot({2048, 1536});
    KitPanel* panel = addPanel();
    panel->drags["tuoba"] = "";
    panel->withStreak = true;
    h->press(Vec2(75, 100));
    sprout::MotionStreak* streak = panel->getStreak();
    ASSERT_NE(streak, nullptr);
    EXPECT_EQ(streak->getParent(), effects());
    EXPECT_FLOAT_EQ(streak->getStrokeWidth(), 20.f);
    EXPECT_FLOAT_EQ(streak->getFadeTime(), 1.f);
    EXPECT_FLOAT_EQ(streak->getMinSegment(), 1.f);
    h->move(Vec2(900, 700));
    EXPECT_EQ(streak->getPosition(), Vec2(900, 700));
    h->release(Vec2(900, 700));
    EXPECT_EQ(panel->getStreak(), nullptr);
    EXPECT_EQ(streak->getParent(), nullptr);
    EXPECT_NE(dropCopy(), nullptr);  // the copy still flies back
    h->advanceSeconds(0.35);
}

TEST_F(ToolViewTest, ToolsAreRecordedByGroupAndNameOnEntering) {
    boot();
    KitPanel* panel = addPanel();
    EXPECT_EQ(panel->getDropType(), TOOL_DROP_ON_PRESS);
    const std::vector<TOOLPOSITION>& homes = panel->getToolPositions();
    ASSERT_EQ(homes.size(), 14u);
    EXPECT_EQ(homes.front().name, "tool1bg");
    const TOOLPOSITION& last = homes.back();
    EXPECT_EQ(last.name, "tool2tuoba");
    EXPECT_EQ(last.tag, 7);
    EXPECT_EQ(last.position, Vec2(250, 100));
    EXPECT_FLOAT_EQ(last.rotation, 30.f);
}

TEST_F(ToolViewTest, ResettingPutsUsedMovedAndTintedToolsBackAndClosesTheBoxes) {
    boot();
    KitPanel* panel = addPanel();
    sprout::Node* tuoba = panel->tool("tool1/tuoba");
    sprout::Node* other = panel->tool("tool2/tuoba#1");
    sprout::Node* turned = panel->tool("tool2/tuoba#7");
    sprout::Node* jiandao = panel->tool("tool1/jiandao");
    sprout::Node* closed = panel->tool("tool1/heziguan");
    sprout::Node* open = panel->tool("tool1/hezikai");
    sprout::Node* boxShadow = panel->getYingZi(closed);
    ASSERT_NE(boxShadow, nullptr);

    tuoba->setOpacity(0);
    tuoba->setPosition(500, 500);
    tuoba->setColor(sprout::Color3B(255, 0, 0));
    tuoba->runAction(sprout::MoveBy::create(5.f, Vec2(100, 0)));
    other->setPosition(10, 10);
    turned->setRotation(-5);
    jiandao->setVisible(false);
    closed->setVisible(false);
    open->setVisible(true);
    boxShadow->setVisible(false);
    h->advanceFrames(2);

    panel->onInitTool();
    EXPECT_TRUE(tuoba->isVisible());
    EXPECT_EQ(tuoba->getOpacity(), 255);
    EXPECT_EQ(tuoba->getPosition(), Vec2(100, 100));
    EXPECT_EQ(tuoba->getColor(), sprout::Color3B::white());
    EXPECT_EQ(tuoba->getNumberOfRunningActions(), 0u);
    // Same name and tag in another group: its own record, by group name.
    EXPECT_EQ(other->getPosition(), Vec2(120, 110));
    EXPECT_FLOAT_EQ(turned->getRotation(), 30.f);
    EXPECT_TRUE(jiandao->isVisible());
    EXPECT_TRUE(closed->isVisible());
    EXPECT_FALSE(open->isVisible());
    EXPECT_TRUE(boxShadow->isVisible());
    h->advanceFrames(2);
    EXPECT_EQ(tuoba->getPosition(), Vec2(100, 100));
}

TEST_F(ToolViewTest, AnOpenBoxHidesItsShadowWithIt) {
    boot();
    KitPanel* panel = addPanel();
    sprout::Node* open = panel->tool("tool1/hezikai");
    // Give the open box the closed box's shadow tag: the shadow follows the open box, last.
    open->setTag(5);
    panel->onDecodeHeZiState(nullptr);
    EXPECT_TRUE(panel->tool("tool1/heziguan")->isVisible());
    EXPECT_FALSE(panel->getYingZi(open)->isVisible());
}

TEST_F(ToolViewTest, TheWobbleTurnsTheTappedToolAndHidesItsShadow) {
    boot();
    KitPanel* panel = addPanel();
    panel->shakeOnClick = true;
    sprout::Node* tuoba = panel->tool("tool1/tuoba");
    h->tap(Vec2(75, 100));
    EXPECT_FALSE(panel->getYingZi(tuoba)->isVisible());
    // Half a second to -20 degrees, half a second to +20.
    h->advanceSeconds(0.5);
    EXPECT_LT(tuoba->getRotation(), -15.f);
    h->advanceSeconds(0.5);
    EXPECT_GT(tuoba->getRotation(), 15.f);
    h->advanceSeconds(3.0);
    EXPECT_EQ(tuoba->getNumberOfRunningActions(), 1u);  // without end
    panel->onInitTool();
    EXPECT_EQ(tuoba->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(tuoba->getRotation(), 0.f);
    EXPECT_TRUE(panel->getYingZi(tuoba)->isVisible());
}

}  // namespace
}  // namespace kittest

namespace kittest {
namespace {

// A second finger while a tool is pressed neither takes over the press nor starts a drag of its
// own; the first finger's release taps its own tool.
TEST_F(ToolViewTest, ASecondFingerLeavesThePressInProgressAlone) {
    boot();
    CountingView* under = addCounter();
    KitPanel* panel = addPanel();
    panel->drags = {{"jiandao", ""}};
    h->press(Vec2(75, 100), 0);  // tuoba: a press that can only tap
    h->advanceFrames(1);
    h->press(Vec2(350, 100), 1);  // jiandao would start a drag
    h->move(Vec2(380, 150), 1);
    h->advanceFrames(1);
    EXPECT_EQ(dropCopy(), nullptr);
    EXPECT_EQ(under->began, 1) << "the second finger passes on to what lies beneath";
    h->release(1);
    h->advanceFrames(1);
    EXPECT_EQ(panel->count("click"), 0);
    h->release(0);
    h->advanceFrames(1);
    EXPECT_EQ(panel->named("began"), std::vector<std::string>{"tuoba"});
    EXPECT_EQ(panel->named("click"), std::vector<std::string>{"tuoba"});
    EXPECT_EQ(panel->count("moved") + panel->count("ended"), 0);

    // Free again: the next press takes its tool.
    h->tap(Vec2(350, 100), 1);
    h->advanceSeconds(0.5);
    EXPECT_EQ(panel->named("began"), (std::vector<std::string>{"tuoba", "jiandao"}));
}

// A panel that leaves the scene while its copy is under the finger takes the copy with it: the
// effect layer's drag guard lets the next tap through to the scene.
TEST_F(ToolViewTest, APanelRemovedMidDragLeavesNoCopyAndTheNextTapReachesTheScene) {
    for (bool flying : {false, true}) {
        SCOPED_TRACE(flying ? "during the flight back" : "under the finger");
        boot();
        CountingView* under = addCounter();
        KitPanel* panel = addPanel();
        panel->drags = {{"tuoba", ""}};
        panel->withStreak = true;
        sprout::RefPtr<KitPanel> keep(panel);
        sprout::Node* tuoba = panel->tool("tool1/tuoba");
        h->press(Vec2(75, 100));
        h->move(Vec2(300, 400));
        h->advanceFrames(1);
        ASSERT_NE(dropCopy(), nullptr);
        if (flying) {
            h->release();
            h->advanceFrames(2);
            ASSERT_NE(dropCopy(), nullptr) << "still flying back";
        }
        panel->removeFromParent();
        h->advanceFrames(1);
        EXPECT_EQ(dropCopy(), nullptr);
        EXPECT_EQ(effects()->getChildrenCount(), 0u) << "nor its trail";
        EXPECT_TRUE(tuoba->isVisible());
        if (!flying) h->release();
        h->advanceSeconds(0.5);
        under->began = 0;
        h->tap(Vec2(800, 600));
        EXPECT_EQ(under->began, 1);
        h.reset();
        resetGameProcessState();
    }
}

// A panel that is closing claims a press and ignores it.
TEST_F(ToolViewTest, AClosingPanelSwallowsPressesAndStartsNothing) {
    boot();
    CountingView* under = addCounter();
    KitPanel* panel = addPanel();
    panel->drags = {{"tuoba", ""}};
    panel->setIsClose(true);
    h->press(Vec2(75, 100));
    h->move(Vec2(300, 400));
    h->advanceFrames(1);
    h->release();
    h->advanceFrames(1);
    EXPECT_EQ(under->began, 0);
    EXPECT_EQ(dropCopy(), nullptr);
    EXPECT_TRUE(panel->calls.empty());
}

}  // namespace
}  // namespace kittest
