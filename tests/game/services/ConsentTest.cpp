// The first-start consent pop-up.
#include "game/app/OrvoButtonLayer.h"
#include "game/screens/LogoView.h"
#include "game/services/YinSiView.h"
#include "game/services/YinSiZhengCeKuangView.h"
#include "tests/game/screens/GameFixture.h"

namespace {

// Runs the first launch of the game, where a consent pop-up stands before any screen, and follows
// each way out of it: agreeing, disagreeing and reading the policy. The helpers look the pop-up up
// anew on each call, so they give null once it has left the main layer. Most checks rest on three
// traces: the stored flag, the calls made to the Java side and the current screen. The pop-up
// takes no button taps until its pop-in has ended, so tests of the buttons start from the ready
// state.
class Consent : public gametest::GameFixture {
  protected:
    YinSiView* popup() { return first<YinSiView>(mainLayer()); }
    sprout::Node* panel() { return popup() ? popup()->getUINode()->getChildByName("di") : nullptr; }
    sprout::Node* button(const char* name) {
        return panel() ? panel()->getChildByName(name) : nullptr;
    }
    // First launch, the pop-up ready.
    void bootReady() {
        boot({.consent = false});
        advance(0.6);
        ASSERT_TRUE(popup() && popup()->getIsReady());
    }
};

TEST_F(Consent, FirstLaunchShowsThePopUpAndNoScreen) {
    boot({.consent = false});
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(screen(), SCENE_NONE);
    EXPECT_EQ(javaCount("showSplash"), 0u);
    EXPECT_EQ(h->soundCount("yinsizhengce_res/tanchukuang.mp3"), 1);
    EXPECT_FALSE(h->hasStoreKey("yinsi_agree"));
    // A full second without a touch shows that nothing moves on by itself while the question is
    // open.
    advance(1.0);
    EXPECT_EQ(screen(), SCENE_NONE);
    EXPECT_EQ(count<LogoView>(mainLayer()), 0);
    // The panel has popped in to its full size at the window centre.
    EXPECT_FLOAT_EQ(panel()->getScale(), 1.f);
    sprout::Vec2 middle = centre(panel());
    EXPECT_NEAR(middle.x, 512.f, 1.f);
    EXPECT_NEAR(middle.y, 384.f, 1.f);
}

TEST_F(Consent, TouchesDuringThePopInDoNothingAndReachNothingBeneath) {
    boot({.consent = false});
    // This view counts touches that get past the pop-up, which must hold them back even before its
    // own buttons work.
    gametest::CountingView* beneath = addViewBeneath();
    // Past the button bar's fold at launch (which claims taps for 0.3 s), still popping in.
    advance(0.35);
    EXPECT_FALSE(popup()->getIsReady());
    for (const char* name : {"agree", "disagree", "yinsi_lianjie"})
        h->tap(centre(button(name)));
    h->tap(sprout::Vec2(20, 20));
    EXPECT_EQ(beneath->began, 0);
    EXPECT_FALSE(h->hasStoreKey("yinsi_agree"));
    EXPECT_EQ(javaCount("onExit"), 0u);
    EXPECT_EQ(count<YinSiZhengCeKuangView>(scene()), 0);
    EXPECT_TRUE(panel()->isVisible());
}

TEST_F(Consent, TapsBesideTheButtonsAreSwallowedOnceReady) {
    bootReady();
    gametest::CountingView* beneath = addViewBeneath();
    h->tap(sprout::Vec2(20, 20));
    // A point on the panel just above its centre, beside the buttons, where the pop-up must also
    // keep the touch to itself.
    h->tap(centre(panel()) + sprout::Vec2(0, 1));
    EXPECT_EQ(beneath->began, 0);
    EXPECT_FALSE(h->hasStoreKey("yinsi_agree"));
}

TEST_F(Consent, AgreeStoresTheFlagAsksForTheSplashAndReachesTheLogo) {
    bootReady();
    h->tap(centre(button("agree")));
    EXPECT_TRUE(h->storeBool("yinsi_agree"));
    EXPECT_EQ(h->soundCount("yinsizhengce_res/tanjinkuang.mp3"), 1);
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_EQ(javaCount("showSplash"), 1u);
    EXPECT_EQ(screen(), SCENE_NONE);
    // Agreeing hides the panel at once, but the logo comes later: not yet after 0.1 s, there by
    // 0.25 s in total.
    advance(0.1);
    EXPECT_EQ(screen(), SCENE_NONE);
    advance(0.15);
    EXPECT_EQ(screen(), SCENE_LOGO);
    EXPECT_EQ(count<LogoView>(mainLayer()), 1);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(OrvoButtonLayer::getInstance()->isVisible());
    // The run goes on as every later launch does: logo, then home.
    advance(2.0);
    EXPECT_EQ(screen(), SCENE_HOME);
    // Going on to home must not ask for the splash a second time.
    EXPECT_EQ(javaCount("showSplash"), 1u);
}

TEST_F(Consent, HiddenPanelIgnoresASecondAgree) {
    bootReady();
    // The spot is kept from before the first tap, so the second tap lands on the same place with
    // the panel already hidden.
    sprout::Vec2 agree = centre(button("agree"));
    h->tap(agree);
    h->tap(agree);
    // Long enough for the logo to have taken over, so a second agree would have had time to take
    // effect.
    advance(0.3);
    EXPECT_EQ(javaCount("showSplash"), 1u);
    EXPECT_EQ(h->soundCount("yinsizhengce_res/tanjinkuang.mp3"), 1);
}

TEST_F(Consent, DisagreeEndsTheApp) {
    bootReady();
    h->tap(centre(button("disagree")));
    EXPECT_EQ(javaCount("onExit"), 1u);
    EXPECT_FALSE(h->hasStoreKey("yinsi_agree"));
    // Disagreeing asks Java to exit and leaves the pop-up in place, with no flag stored.
    EXPECT_NE(popup(), nullptr);
}

TEST_F(Consent, TheLinkOpensThePolicyDialogOverThePopUp) {
    bootReady();
    // Taken before the dialog opens, because the same point is tapped twice later: once covered by
    // the dialog and once free again.
    sprout::Vec2 agree = centre(button("agree"));
    h->tap(centre(button("yinsi_lianjie")));
    auto* dialog = first<YinSiZhengCeKuangView>(scene());
    ASSERT_NE(dialog, nullptr);
    // The dialog hangs on the scene, not on the main layer, and must be the last child to lie over
    // the pop-up.
    EXPECT_EQ(scene()->getChildren().back(), dialog);
    EXPECT_NE(popup(), nullptr);
    // The dialog is modal: the pop-up's agree under it does not react.
    h->tap(agree);
    EXPECT_FALSE(h->hasStoreKey("yinsi_agree"));
    // Closed, the pop-up works again.
    h->tap(centre(dialog->getCloseNode()->getChildByName("close")));
    EXPECT_EQ(count<YinSiZhengCeKuangView>(scene()), 0);
    h->tap(agree);
    EXPECT_TRUE(h->storeBool("yinsi_agree"));
}

TEST_F(Consent, ALaterLaunchSkipsThePopUp) {
    bootReady();
    h->tap(centre(button("agree")));
    advance(0.3);
    // The flag stored by agreeing has to outlast the restart; it is what lets this launch go
    // straight to the logo.
    h->restart();
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(javaCount("showSplash"), 1u);
    EXPECT_EQ(screen(), SCENE_LOGO);
    EXPECT_EQ(count<LogoView>(mainLayer()), 1);
}

}  // namespace
