// The pointing-hand hints: repeats start hidden and wait for five idle seconds, the two removal
// styles, and nothing left after a screen change.
#include "tests/game/shell/ShellTest.h"

#include "game/framework/OrvoHeadManager.h"

namespace shelltest {
namespace {

class HeadHintTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        boot();
        advance(3.2);
        goTo(SCENE_BATHE);
        // The hints are tested on their own: the bath's view, which shows hints of its own, goes.
        mainLayer()->removeAllChildren();
        heads()->removeClickHead(MOVEHEAD_REMOVE);
        heads()->removeMoveHead(MOVEHEAD_REMOVE);
        target = sprout::Node::create();
        target->setContentSize({100, 60});
        target->setAnchorPoint({0, 0});
        target->setPosition(200, 300);
        mainLayer()->addChild(target);
    }
    static OrvoHeadManager* heads() { return OrvoHeadManager::getInstance(); }
    static sprout::Node* clickHead() { return effects()->getChildByName("click_head"); }
    static sprout::Node* moveHead() { return effects()->getChildByName("move_head"); }
    sprout::Node* target = nullptr;
};

TEST_F(HeadHintTest, ClickHeadPointsAtTheCentreOfTheNodeAndTaps) {
    heads()->addClickHead(target, HEAD_CENTER, "");
    sprout::Node* head = clickHead();
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(head->isVisible());
    EXPECT_EQ(head->getLocalZOrder(), 101);
    EXPECT_FLOAT_EQ(head->getPositionX(), 250.f);
    EXPECT_FLOAT_EQ(head->getPositionY(), 330.f);
    // The point of the picture that lies on the target is a quarter across and 0.7 up, not its
    // middle.
    EXPECT_FLOAT_EQ(head->getAnchorPoint().x, 0.25f);
    EXPECT_FLOAT_EQ(head->getAnchorPoint().y, 0.7f);
    std::string first = h->picture("click_head");
    advance(0.35);
    EXPECT_NE(h->picture("click_head"), first);  // the tapping frames alternate
}

TEST_F(HeadHintTest, RepeatOfTheLastToolStartsHiddenAndShowsAfterFiveIdleSeconds) {
    heads()->addClickHead(target, HEAD_CENTER, "shower");
    EXPECT_TRUE(clickHead()->isVisible());
    // The same name again replaces the hint instead of adding a second one, and the new one starts
    // hidden.
    heads()->addClickHead(target, HEAD_CENTER, "shower");
    EXPECT_EQ(childrenNamed(effects(), "click_head"), 1);
    EXPECT_FALSE(clickHead()->isVisible());
    advance(4.9);
    EXPECT_FALSE(clickHead()->isVisible());
    // Now 5.1 s since the repeat, just past the wait.
    advance(0.2);
    EXPECT_TRUE(clickHead()->isVisible());
    // Another tool shows at once; an empty name neither hides nor changes the last tool.
    heads()->addMoveHead(target, sprout::Vec2(800, 600), "soap");
    EXPECT_EQ(clickHead(), nullptr);
    EXPECT_TRUE(moveHead()->isVisible());
    heads()->addClickHead(target, HEAD_CENTER, "");
    EXPECT_TRUE(clickHead()->isVisible());
    // The unnamed hint in between has left "soap" in place.
    EXPECT_EQ(heads()->getLastTool(), "soap");
}

TEST_F(HeadHintTest, MoveHeadGlidesFromToolToTargetAgainAndAgain) {
    heads()->addMoveHead(sprout::Vec2(100, 100), sprout::Vec2(700, 500), "towel");
    sprout::Node* head = moveHead();
    ASSERT_NE(head, nullptr);
    EXPECT_FLOAT_EQ(head->getAnchorPoint().x, 0.f);
    EXPECT_FLOAT_EQ(head->getAnchorPoint().y, 1.f);
    advance(1.0);
    // Exponential ease-out: well past half way after a third of the glide.
    EXPECT_GT(head->getPositionX(), 400.f);
    advance(1.95);
    EXPECT_NEAR(head->getPositionX(), 700.f, 5.f);
    // 3.05 s in all, just past the glide of 3 s.
    advance(0.1);
    EXPECT_LT(head->getPositionX(), 200.f);  // jumped back and started again
}

TEST_F(HeadHintTest, HideStyleRestartsTheWaitRemoveStyleEndsIt) {
    heads()->addMoveHead(target, sprout::Vec2(700, 500), "brush");
    heads()->removeMoveHead(MOVEHEAD_HIDE);
    EXPECT_FALSE(moveHead()->isVisible());
    advance(3.0);
    heads()->removeMoveHead(MOVEHEAD_HIDE);  // a touch: the wait starts again
    // 6 s after the first hide but 3 s after the second, so a wait that had not restarted would
    // have ended.
    advance(3.0);
    EXPECT_FALSE(moveHead()->isVisible());
    advance(2.1);
    EXPECT_TRUE(moveHead()->isVisible());

    heads()->removeMoveHead(MOVEHEAD_HIDE);
    // Removing drops the pending wait along with the hint; the 6 s below would otherwise bring it
    // back.
    heads()->removeMoveHead(MOVEHEAD_REMOVE);
    EXPECT_EQ(moveHead(), nullptr);
    advance(6.0);
    EXPECT_EQ(moveHead(), nullptr);
}

TEST_F(HeadHintTest, HideStyleWithoutAHintStartsNoWait) {
    // A wait would add a timer node to the scene, so an unchanged count shows that none began.
    size_t before = h->scene()->getChildrenCount();
    heads()->removeClickHead(MOVEHEAD_HIDE);
    heads()->removeMoveHead(MOVEHEAD_HIDE);
    EXPECT_EQ(h->scene()->getChildrenCount(), before);  // no timer node was made
    EXPECT_EQ(clickHead(), nullptr);
}

TEST_F(HeadHintTest, NewHintCancelsTheRunningWait) {
    heads()->addClickHead(target, HEAD_CENTER, "bottle");
    heads()->addClickHead(target, HEAD_CENTER, "bottle");  // hidden, waiting
    advance(3.0);
    // The tool counts, not the kind of hint: a move hint after a click hint for "bottle" is a
    // repeat too.
    heads()->addMoveHead(target, sprout::Vec2(600, 600), "bottle");  // hidden, a new wait
    // 5.5 s after the first wait began, 2.5 s after the second.
    advance(2.5);
    EXPECT_FALSE(moveHead()->isVisible());  // the old wait would have shown it by now
    advance(2.6);
    EXPECT_TRUE(moveHead()->isVisible());
}

TEST_F(HeadHintTest, NoHintSurvivesAScreenChange) {
    heads()->addClickHead(target, HEAD_CENTER, "a");
    goTo(SCENE_PLAY);
    EXPECT_EQ(clickHead(), nullptr);
    heads()->addMoveHead(sprout::Vec2(1, 1), sprout::Vec2(2, 2), "b");
    // The change without a curtain has to clear the hints as well as the one with it.
    jumpTo(SCENE_MAP);
    EXPECT_EQ(moveHead(), nullptr);
    EXPECT_EQ(clickHead(), nullptr);
}

TEST_F(HeadHintTest, LastToolOutlivesTheScreen) {
    heads()->addClickHead(target, HEAD_CENTER, "sponge");
    goTo(SCENE_PLAY);
    // A new node is needed, as the target went with the old screen's content.
    sprout::Node* again = sprout::Node::create();
    mainLayer()->addChild(again);
    heads()->addClickHead(again, HEAD_CENTER, "sponge");
    EXPECT_FALSE(clickHead()->isVisible());
}

}  // namespace
}  // namespace shelltest
