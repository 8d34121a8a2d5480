// The view bases as screens use them: hit tests that respect visibility, shadows, the throttled
// sound, the grey backdrop, the pop-in and pop-out of pop-ups, the modal priorities and the
// effect layer's drag guard.
#include "tests/game/shell/ShellTest.h"

#include "engine/actions/Action.h"
#include "engine/scene/Sprite.h"
#include "game/framework/OrvoEffectManager.h"
#include "game/framework/OrvoHeadManager.h"
#include "game/framework/OrvoReaderManager.h"
#include "game/framework/OrvoUIView.h"
#include "game/framework/SUIView.h"

namespace shelltest {
namespace {

std::string fixture(const std::string& name) {
    return std::string(NURSERY_SOURCE_DIR) + "/tests/fixtures/shell/" + name;
}

// A pop-up laid out from the fixture, scaled like the service pop-ups; "close" closes it.
template <typename Base>
class TestPopup : public Base {
  public:
    // Two-phase creation: a failed init deletes the object and yields null, a successful one hands
    // it to the autorelease pool. The caller therefore has to add the view to a parent or retain
    // it before the pool is drained. Inside the class, inherited members are reached through
    // this-> because Base is a template parameter.
    static TestPopup* create() {
        auto* view = new TestPopup();
        if (view->init()) {
            view->autorelease();
            return view;
        }
        delete view;
        return nullptr;
    }
    // The backdrop is added before the laid-out node, so at equal z-order it is drawn beneath it.
    // The 0.8 scale is the one the pop-in has to settle on, not 1;
    // PopUpPopsInToItsOwnScaleAndClosesOnce checks for exactly this value.
    void onRun() override {
        this->addGrayLayer();
        sprout::Node* ui = OrvoReaderManager::getNodeFromStudio(fixture("popup.csb"), ALIGN_CENTER,
                                                                SCALE_NONE, 1024, 680);
        ui->setScale(0.8f);
        this->setUINode(ui);
        this->addChild(ui);
    }
    // Claims every touch, even one that misses "close", which is what makes the pop-up modal in
    // these tests. The node under the finger, or null for a miss, is remembered so that the end of
    // the touch can tell whether the press began on the button.
    bool onTouchBegan(sprout::Touch* touch, sprout::Event*) override {
        ++began;
        sprout::Node* close = this->getUINode()->getChildByName("close");
        this->setClickNode(this->getIsClickNode(close, touch->getLocation()) ? close : nullptr);
        return true;
    }
    // Only the start of the touch decides: the release point is not tested again. The callback
    // captures this and writes to closed, so the pop-up must still be alive when the removal
    // finishes.
    void onTouchEnded(sprout::Touch*, sprout::Event*) override {
        if (!this->getClickNode()) return;
        OrvoUiLayer::getInstance()->removeSUINode(this, ADD_UI_POP, [this] { ++closed; });
    }
    int began = 0;
    int closed = 0;
};

class ViewBaseTest : public ShellTest {
  protected:
    // The logo leaves at 0.5 s and its curtain is gone 2.6 s later, at about 3.1 s, so 3.2 s puts
    // the game on the home screen with no curtain left to swallow touches. Only then is the play
    // screen opened.
    void SetUp() override {
        ShellTest::SetUp();
        boot();
        advance(3.2);
        goTo(SCENE_PLAY);
        // A game screen with its bar and banner, but empty: the play scene's own view and hints
        // would act on the layers these tests look at.
        mainLayer()->removeAllChildren();
        OrvoHeadManager::getInstance()->removeClickHead(MOVEHEAD_REMOVE);
        OrvoHeadManager::getInstance()->removeMoveHead(MOVEHEAD_REMOVE);
    }
};

// One row of the hit-test table: the state given to the child and its parent, the touched point in
// world coordinates, and the expected answers of the exact test and of the test with a 40 unit
// tolerance.
struct HitCase {
    const char* label;
    bool visible, parentVisible;
    int opacity;
    sprout::Vec2 point;
    bool hit, tolerantHit;
};

// The child's right edge is at 160, so the point at x = 170 misses the exact test by 10 units but
// falls within the tolerance, while (400, 400) is 240 units away and fails both. Tolerance never
// rescues a hidden or fully transparent node, yet an opacity of 1 already counts as visible.
TEST_F(ViewBaseTest, HitTestsRespectVisibilityOpacityAndHiddenParents) {
    OrvoBaseView* view = OrvoBaseView::create();
    mainLayer()->addChild(view);
    sprout::Node* parent = sprout::Node::create();
    parent->setPosition(100, 100);
    view->addChild(parent);
    sprout::Node* child = sprout::Node::create();
    child->setContentSize({50, 50});
    child->setPosition(10, 10);  // covers world (110..160, 110..160)
    parent->addChild(child);
    const HitCase table[] = {
        {"inside", true, true, 255, {130, 130}, true, true},
        {"near, outside", true, true, 255, {170, 130}, false, true},
        {"far outside", true, true, 255, {400, 400}, false, false},
        {"hidden", false, true, 255, {130, 130}, false, false},
        {"transparent", true, true, 0, {130, 130}, false, false},
        {"nearly transparent", true, true, 1, {130, 130}, true, true},
        {"inside a hidden parent", true, false, 255, {130, 130}, false, false},
    };
    for (const HitCase& c : table) {
        // Each row sets all three properties again, so nothing carries over from the row before
        // it.
        SCOPED_TRACE(c.label);
        child->setVisible(c.visible);
        parent->setVisible(c.parentVisible);
        child->setOpacity(static_cast<uint8_t>(c.opacity));
        EXPECT_EQ(view->getIsClickNode(child, c.point), c.hit);
        EXPECT_EQ(view->getIsClickNodeRect(child, c.point, 40.f), c.tolerantHit);
    }
    EXPECT_FALSE(view->getIsClickNode(nullptr, {130, 130}));
    EXPECT_FALSE(view->getIsClickNodeRect(nullptr, {130, 130}, 40.f));
}

TEST_F(ViewBaseTest, ShadowIsTheSiblingNamedYingziWithTheSameTag) {
    OrvoBaseView* view = OrvoBaseView::create();
    sprout::Node* a = sprout::Node::create();
    a->setTag(3);
    view->addChild(a);
    // This decoy has the right name but the wrong tag and is added before the real shadow, so a
    // lookup by name alone would return it and fail the test.
    sprout::Node* other = sprout::Node::create();
    other->setName("yingzi");
    other->setTag(2);
    view->addChild(other);
    sprout::Node* shadow = sprout::Node::create();
    shadow->setName("yingzi");
    shadow->setTag(3);
    view->addChild(shadow);
    EXPECT_EQ(view->getYingZi(a), shadow);
    sprout::Node* b = sprout::Node::create();
    b->setTag(5);
    view->addChild(b);
    EXPECT_EQ(view->getYingZi(b), nullptr);
    EXPECT_EQ(view->getYingZi(nullptr), nullptr);
    // A node without a parent has no siblings to search, so the answer is null, as it is for a
    // null node.
    sprout::Node* orphan = sprout::Node::create();
    EXPECT_EQ(view->getYingZi(orphan), nullptr);
}

// Counted from the view's creation, the calls come at 0, 0.55, 0.85 and 1.15 s, and only the
// second and fourth play. The refused call at 0.85 s must not restart the wait: if it did, the one
// at 1.15 s would come just 0.3 s later and be refused too.
TEST_F(ViewBaseTest, RepeatedSoundPlaysAtMostEveryHalfSecond) {
    OrvoBaseView* view = OrvoBaseView::create();
    mainLayer()->addChild(view);
    h->clearSounds();
    view->onPlayEffect("doudou.mp3");
    EXPECT_EQ(h->soundCount("doudou.mp3"), 0);  // not in the first half second
    advance(0.55);
    view->onPlayEffect("doudou.mp3");
    EXPECT_EQ(h->soundCount("doudou.mp3"), 1);
    advance(0.3);
    view->onPlayEffect("doudou.mp3");
    EXPECT_EQ(h->soundCount("doudou.mp3"), 1);
    advance(0.3);
    view->onPlayEffect("doudou.mp3");
    EXPECT_EQ(h->soundCount("doudou.mp3"), 2);
}

// The pop-in is sampled at three moments: scale 0 as soon as the pop-up is added, above 0.8 at
// 0.25 s, and settled at 0.8 by 0.55 s, when the backdrop has also faded from 0 to full opacity.
TEST_F(ViewBaseTest, PopUpPopsInToItsOwnScaleAndClosesOnce) {
    auto* popup = TestPopup<OrvoBaseView>::create();
    ASSERT_NE(popup, nullptr);
    uiLayer()->addSUINode(popup, ADD_UI_POP);
    EXPECT_FLOAT_EQ(popup->getUINode()->getScale(), 0.f);
    sprout::Node* gray = popup->getChildByName("grayLayer");
    ASSERT_NE(gray, nullptr);
    EXPECT_EQ(gray->getOpacity(), 0);
    advance(0.25);
    EXPECT_GT(popup->getUINode()->getScale(), 0.8f);  // overshoot
    advance(0.3);
    EXPECT_FLOAT_EQ(popup->getUINode()->getScale(), 0.8f);
    EXPECT_EQ(gray->getOpacity(), 255);
    // The backdrop is a small picture stretched to the window's 1024 units, so its scale depends
    // on its own content width.
    EXPECT_FLOAT_EQ(gray->getScaleX(), 1024.f / gray->getContentSize().width);

    // Two quick taps on "close": one close, one call of done.
    sprout::Node* close = popup->getUINode()->getChildByName("close");
    // Closing takes the pop-up off its layer; this extra reference keeps it alive so that its
    // counter and parent can still be read afterwards, and the release below balances it.
    popup->retain();
    tapNode(close);
    tapNode(close);
    EXPECT_TRUE(popup->getIsClose());
    advance(0.6);
    EXPECT_EQ(popup->closed, 1);
    EXPECT_EQ(popup->getParent(), nullptr);
    popup->release();
}

// A child named "drop_view" in the effect layer turns the drag guard on, as
// DragGuardSwallowsTouchesOnlyWhileAnItemIsDragged shows. The pop-up still counts the touch, so
// its listener runs ahead of the guard, and the screen below gets nothing.
TEST_F(ViewBaseTest, ModalPopUpSeesTouchesBeforeTheDragGuard) {
    CountingView* screenView = addScreenStandIn();
    auto* popup = TestPopup<OrvoUIView>::create();
    uiLayer()->addSUINode(popup, ADD_UI_POP);
    sprout::Node* dragged = sprout::Node::create();
    effects()->addChild(dragged, 100, "drop_view");
    h->tap(sprout::Vec2(20, 20));
    EXPECT_EQ(popup->began, 1);
    EXPECT_EQ(screenView->began, 0);
}

TEST_F(ViewBaseTest, SUIViewIsModalToo) {
    CountingView* screenView = addScreenStandIn();
    auto* popup = TestPopup<SUIView>::create();
    uiLayer()->addSUINode(popup, ADD_UI_POP);
    h->tap(sprout::Vec2(20, 20));
    EXPECT_EQ(popup->began, 1);
    EXPECT_EQ(screenView->began, 0);
    // Once it is gone its listener goes with it.
    popup->removeFromParent();
    // The pop-up may already be destroyed here, since nothing retained it, so only the screen's
    // counter is read from now on.
    h->tap(sprout::Vec2(20, 20));
    EXPECT_EQ(screenView->began, 1);
}

// The guard depends on the presence of the named child alone: the same tap reaches the screen
// before it is added, is swallowed while it is there, and gets through again once it is removed.
TEST_F(ViewBaseTest, DragGuardSwallowsTouchesOnlyWhileAnItemIsDragged) {
    CountingView* screenView = addScreenStandIn();
    h->tap(sprout::Vec2(300, 300));
    EXPECT_EQ(screenView->began, 1);
    sprout::Node* dragged = sprout::Node::create();
    effects()->addChild(dragged, 100, "drop_view");
    h->tap(sprout::Vec2(300, 300));
    h->tap(sprout::Vec2(900, 50), 1);
    EXPECT_EQ(screenView->began, 1);
    dragged->removeFromParent();
    h->tap(sprout::Vec2(300, 300));
    EXPECT_EQ(screenView->began, 2);
}

TEST_F(ViewBaseTest, EffectsBounceWobbleAndBurst) {
    sprout::Node* item = sprout::Node::create();
    item->setScale(0.5f);
    mainLayer()->addChild(item);
    OrvoEffectManager::getInstance()->playShake(item);
    advance(0.5);
    EXPECT_NEAR(item->getRotation(), -15.f, 1e-3);
    // The bounce is given the scale to return to. At 0.1 s the item is squashed, wider at 0.55 and
    // flatter at 0.35, and by 0.35 s both axes are back at 0.5.
    OrvoEffectManager::getInstance()->playToFlatToInit(item, 0.5f, 0.5f);
    advance(0.1);
    EXPECT_NEAR(item->getScaleX(), 0.55f, 1e-4);
    EXPECT_NEAR(item->getScaleY(), 0.35f, 1e-4);
    advance(0.25);
    EXPECT_FLOAT_EQ(item->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(item->getScaleY(), 0.5f);
    float rotation = item->getRotation();
    advance(0.5);
    EXPECT_FLOAT_EQ(item->getRotation(), rotation);  // the bounce stopped the wobble

    h->clearSounds();
    // The layer may already hold children, so the test measures growth from this count and also
    // uses it as the index of the first new burst.
    size_t before = effects()->getChildrenCount();
    OrvoEffectManager::getInstance()->addDressUpPar(item);
    OrvoEffectManager::getInstance()->addOpenPar(item);
    EXPECT_EQ(effects()->getChildrenCount(), before + 2);
    // Both bursts sit at the item's world position, scaled to fit the screen; they stay.
    sprout::Vec2 at = item->getParent()->convertToWorldSpace(item->getPosition());
    for (size_t i = before; i < effects()->getChildrenCount(); ++i) {
        sprout::Node* burst = effects()->getChildren()[i];
        EXPECT_EQ(burst->getPosition(), at);
        EXPECT_FLOAT_EQ(burst->getScale(), screens()->getScreenSmallScale(1024, 768));
    }
    // The position passed in is used as given, unlike the two bursts above, which take theirs from
    // the item.
    effects()->addParticle("xiaoxing.plist", sprout::Vec2(40, 50));
    EXPECT_EQ(effects()->getChildren().back()->getPosition(), sprout::Vec2(40, 50));
    advance(5.0);
    EXPECT_EQ(effects()->getChildrenCount(), before + 3);
    EXPECT_EQ(h->soundCount("dress.mp3"), 1);
    EXPECT_EQ(h->soundCount("lingling.mp3"), 1);
}

}  // namespace
}  // namespace shelltest
