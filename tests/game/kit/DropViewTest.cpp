// OrvoDropView driven directly (as scenes that derive from it do from their own handlers).

#include "tests/game/kit/KitTest.h"

namespace kittest {
namespace {

using sprout::Vec2;

// Drives an OrvoDropView by calling its drag handlers with made-up touches, and checks how the
// dragged node, its shadow and the flying copy look at each stage. A test boots the layers, adds
// the view, names the node with setDropNode, then calls onDropBegin, onDropMove and onDropEnd (or
// onRemoveDropView) in that order. The copy is looked up in the effect layer, not in the view, and
// advancing the harness clock lets its flight land.
class DropViewTest : public KitTest {
  protected:
    // A view holding one sprite "bu" at (300, 300) with its shadow.
    OrvoDropView* addView() {
        OrvoDropView* view = OrvoDropView::create();
        tool = sprout::Sprite::create("kit/tool.png");
        tool->setName("bu");
        tool->setTag(3);
        tool->setPosition(300, 300);
        shadow = sprout::Sprite::create("kit/tool.png");
        shadow->setName("yingzi");
        shadow->setTag(3);
        // Same name as the first shadow but tag 4, so a match by name alone would wrongly hide it
        // when the tool with tag 3 is dragged.
        otherShadow = sprout::Sprite::create("kit/tool.png");
        otherShadow->setName("yingzi");
        otherShadow->setTag(4);
        view->addChild(shadow);
        view->addChild(otherShadow);
        view->addChild(tool);
        mainLayer()->addUINode(view);
        return view;
    }
    static sprout::Touch* touchAt(Vec2 at) { return sprout::Touch::create(0, at); }

    // Children of the view, held here as raw pointers: do not use them once the view has been
    // removed and freed.
    sprout::Sprite* tool = nullptr;
    sprout::Sprite* shadow = nullptr;
    sprout::Sprite* otherShadow = nullptr;
};

struct LandingCase {
    int visible;  // the DROP_NODE_VISIBLE value
    bool keepVisible;
    bool toolShown;
    bool shadowShown;
};

TEST_F(DropViewTest, TheLandingShowsHidesOrLeavesTheDropNode) {
    // SHOW and HIDE decide the tool's state, while 2 leaves it as the drag had it. HIDE after a
    // kept-visible drag hides the tool only; its shadow stays shown.
    const LandingCase cases[] = {
        {DROP_NODE_SHOW, false, true, true},
        {DROP_NODE_HIDE, false, false, false},
        {2, false, false, false},
        {DROP_NODE_SHOW, true, true, true},
        {DROP_NODE_HIDE, true, false, true},
        {2, true, true, true},
    };
    boot();
    OrvoDropView* view = addView();
    for (const LandingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.visible << (c.keepVisible ? " kept" : " hidden"));
        // An earlier case may have ended with both hidden, so each case starts from shown.
        tool->setVisible(true);
        shadow->setVisible(true);
        // Needed in every case, because the landing clears the drop node.
        view->setDropNode(tool);
        view->onDropBegin(touchAt(Vec2(600, 500)), "", c.keepVisible, false);
        EXPECT_EQ(tool->isVisible(), c.keepVisible);
        EXPECT_EQ(shadow->isVisible(), c.keepVisible);
        EXPECT_TRUE(otherShadow->isVisible());  // another tool's shadow
        // Called directly instead of through onDropEnd, so that each case can choose the landing
        // value.
        view->onRemoveDropView(static_cast<DROP_NODE_VISIBLE>(c.visible));
        h->advanceSeconds(0.35);
        EXPECT_EQ(dropCopy(), nullptr);
        EXPECT_EQ(tool->isVisible(), c.toolShown);
        EXPECT_EQ(shadow->isVisible(), c.shadowShown);
        EXPECT_EQ(view->getDropNode(), nullptr);
    }
}

TEST_F(DropViewTest, KeepVisibleLeavesTheNodeAndItsShadowShownDuringTheDrag) {
    boot();
    OrvoDropView* view = addView();
    view->setDropNode(tool);
    view->onDropBegin(touchAt(Vec2(600, 500)), "", true, false);
    EXPECT_TRUE(tool->isVisible());
    EXPECT_TRUE(shadow->isVisible());
    view->onDropMove(touchAt(Vec2(650, 520)));
    EXPECT_EQ(dropCopy()->getPosition(), Vec2(650, 520));
    view->onDropEnd(touchAt(Vec2(650, 520)));
    h->advanceSeconds(0.35);
    EXPECT_EQ(dropCopy(), nullptr);
}

TEST_F(DropViewTest, TheEffectLayerIsTheCopysParentEvenWhenItHasMoved) {
    boot();
    OrvoDropView* view = addView();
    effects()->setPosition(100, 50);  // the copy is placed in the layer's own space
    view->setDropNode(tool);
    view->onDropBegin(touchAt(Vec2(600, 500)), "", false, false);
    ASSERT_NE(dropCopy(), nullptr);
    // The touch minus the layer's offset: (600 - 100, 500 - 50).
    EXPECT_EQ(dropCopy()->getPosition(), Vec2(500, 450));
    view->onDropMove(touchAt(Vec2(700, 700)));
    EXPECT_EQ(dropCopy()->getPosition(), Vec2(600, 650));
    view->onDropEnd(touchAt(Vec2(700, 700)));
    // The flight runs from (600, 650) to (200, 250) in the layer, so its midpoint is (400, 450).
    h->advanceFrames(9);
    // Half way back to the tool's world point (300, 300), i.e. (200, 250) in the layer.
    EXPECT_NEAR(dropCopy()->getPositionX(), 400.f, 1.f);
    EXPECT_NEAR(dropCopy()->getPositionY(), 450.f, 1.f);
    h->advanceSeconds(0.2);
    effects()->setPosition(0, 0);
}

TEST_F(DropViewTest, ADragWithoutADropNodeMakesNoCopy) {
    boot();
    OrvoDropView* view = addView();
    h->clearLog();
    view->onDropBegin(touchAt(Vec2(600, 500)), "", false, false);
    EXPECT_EQ(dropCopy(), nullptr);
    // The log was cleared just before the call, so the one line counted comes from the refused
    // drag.
    EXPECT_EQ(h->logCount("OrvoDropView"), 1);
    // Ending it is harmless.
    view->onDropEnd(touchAt(Vec2(600, 500)));
    h->advanceSeconds(0.35);
    EXPECT_TRUE(tool->isVisible());
}

TEST_F(DropViewTest, AViewRemovedDuringTheFlightIsKeptUntilTheLanding) {
    boot();
    OrvoDropView* view = addView();
    // Taken before the copy exists. The copy comes and goes, so only the view, the tool and the
    // two shadows are missing at the end.
    long before = sprout::Node::aliveCount();
    view->setDropNode(tool);
    view->onDropBegin(touchAt(Vec2(600, 500)), "", false, false);
    view->onDropEnd(touchAt(Vec2(600, 500)));
    view->removeFromParent();
    h->advanceSeconds(0.35);
    EXPECT_EQ(dropCopy(), nullptr);
    h->advanceFrames(1);
    // The view, its tool and shadows and the copy are all gone.
    EXPECT_EQ(sprout::Node::aliveCount(), before - 4);
}

}  // namespace
}  // namespace kittest
