// The support button and its pop-up.
#include "game/screens/HomeView.h"
#include "game/services/KeFuBtnView.h"
#include "game/services/KeFuView.h"
#include "tests/game/screens/GameFixture.h"

namespace {

// Checks the support button on the home screen and the modal pop-up it opens. SetUp boots to home
// and looks up the button; open taps it and waits until the pop-up has its full size, which the
// tests of closing and of swallowed taps start from.
class Support : public gametest::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        boot();
        advance(3.5);
        ASSERT_EQ(screen(), SCENE_HOME);
        button =
            first<KeFuBtnView>(first<HomeView>(mainLayer()))->getUINode()->getChildByName("kefu");
        ASSERT_NE(button, nullptr);
    }
    KeFuView* popup() { return first<KeFuView>(uiLayer()); }
    sprout::Node* close() { return popup()->getUINode()->getChildByName("close"); }
    // Opens the pop-up and lets the pop-in finish.
    void open() {
        tapNode(button);
        ASSERT_NE(popup(), nullptr);
        advance(0.6);
    }

    // Belongs to the home view, so it is good as long as the test stays on that screen.
    sprout::Node* button = nullptr;
};

TEST_F(Support, TheButtonOpensThePopUpWithItsPopIn) {
    tapNode(button);
    ASSERT_EQ(count<KeFuView>(uiLayer()), 1);
    // No time has passed since the tap, so the pop-in is still below full size.
    EXPECT_LT(popup()->getUINode()->getScale(), 1.f);
    EXPECT_NE(popup()->getChildByName("grayLayer"), nullptr);
    advance(0.6);
    EXPECT_FLOAT_EQ(popup()->getUINode()->getScale(), 1.f);
}

TEST_F(Support, ThePopUpIsModal) {
    open();
    gametest::CountingView* beneath = addViewBeneath();
    h->tap(sprout::Vec2(3, 3));
    // Below the centre of the pop-up, away from the close button's own test.
    h->tap(centre(popup()->getUINode()) + sprout::Vec2(0, -150));
    // The support button beneath the pop-up is swallowed too.
    tapNode(button);
    advance(0.6);
    EXPECT_EQ(beneath->began, 0);
    EXPECT_EQ(count<KeFuView>(uiLayer()), 1);
    EXPECT_FALSE(popup()->getIsClose());
}

TEST_F(Support, ADoubleTapOnCloseClosesOnce) {
    open();
    sprout::Vec2 at = centre(close());
    h->tap(at);
    // The flag is set at the first tap while the view still exists; the second tap finds it
    // closing.
    EXPECT_TRUE(popup()->getIsClose());
    h->tap(at);
    advance(0.6);
    EXPECT_EQ(count<KeFuView>(uiLayer()), 0);
    // The home screen works again.
    tapNode(button);
    EXPECT_EQ(count<KeFuView>(uiLayer()), 1);
}

}  // namespace
