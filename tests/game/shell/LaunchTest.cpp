// Start-up: the launch with and without consent, the logo, the curtain's timeline, the layer
// stack, background and foreground.
#include "tests/game/shell/ShellTest.h"

#include "engine/platform/JavaCallbacks.h"
#include "engine/scene/Sprite.h"
#include "game/framework/OrvoData.h"
#include "game/rewards/TrophyManager.h"
#include "game/screens/HomeView.h"
#include "game/screens/LogoView.h"

namespace shelltest {
namespace {

class LaunchTest : public ShellTest {
  protected:
    // Runs frames until `seconds` of game time have passed since boot.
    void advanceTo(double seconds) {
        long target = std::lround(seconds * 60.0);
        long now = static_cast<long>(h->framesRun());
        if (target > now) h->advanceFrames(static_cast<int>(target - now));
    }
    static bool mainLayerHoldsLogo() {
        for (sprout::Node* child : mainLayer()->getChildren())
            if (dynamic_cast<LogoView*>(child)) return true;
        return false;
    }
    static int homeViews() {
        int n = 0;
        for (sprout::Node* child : mainLayer()->getChildren())
            if (dynamic_cast<HomeView*>(child)) ++n;
        return n;
    }
};

TEST_F(LaunchTest, LayersAndBannerSpritesInDrawingOrder) {
    boot();
    const auto& children = h->scene()->getChildren();
    ASSERT_GE(children.size(), 6u);
    EXPECT_EQ(children[0], mainLayer());
    EXPECT_EQ(children[1], bar());
    EXPECT_EQ(children[2], uiLayer());
    EXPECT_EQ(children[3], effects());
    EXPECT_EQ(children[4]->getName(), "banner_bg");
    EXPECT_EQ(children[5]->getName(), "__ads");
    EXPECT_FALSE(children[4]->isVisible());
    EXPECT_FALSE(children[5]->isVisible());
    // No banner height from the Java side: 15 points; the 10 x 10 strip spans the width.
    EXPECT_FLOAT_EQ(children[4]->getScaleX(), 102.4f);
    EXPECT_FLOAT_EQ(children[4]->getScaleY(), 1.5f);
    EXPECT_FLOAT_EQ(children[5]->getPositionY(), 15.f);
    EXPECT_EQ(h->picture("banner_bg"), "hei.png");
}

TEST_F(LaunchTest, ConsentGivenShowsTheLogoThenHomeUnderTheCurtain) {
    boot();
    // At launch: the splash, the platform told that the game is up, the logo without curtain.
    EXPECT_EQ(h->javaCount("showSplash"), 1u);
    EXPECT_EQ(h->javaCount("onAllInit"), 1u);
    EXPECT_EQ(screen(), SCENE_LOGO);
    EXPECT_TRUE(mainLayerHoldsLogo());
    EXPECT_EQ(curtainCount(), 0);
    EXPECT_EQ(h->currentMusic(), "");
    EXPECT_FALSE(bar()->isVisible());

    advanceTo(0.45);
    EXPECT_EQ(screen(), SCENE_LOGO);
    EXPECT_EQ(curtainCount(), 0);

    // 0.5 s: the change to home begins under the curtain; the logo is still there.
    advanceTo(0.55);
    EXPECT_EQ(screen(), SCENE_HOME);
    EXPECT_EQ(curtainCount(), 1);
    EXPECT_TRUE(mainLayerHoldsLogo());

    // 0.8 s: the old screen is cleared.
    advanceTo(0.85);
    EXPECT_EQ(mainLayer()->getChildrenCount(), 0u);
    EXPECT_EQ(h->currentMusic(), "");

    // 1.4 s: the home screen's work is done under the curtain (music, stars, the bar hidden).
    advanceTo(1.35);
    EXPECT_EQ(h->currentMusic(), "");
    EXPECT_EQ(homeViews(), 0);
    advanceTo(1.45);
    EXPECT_NE(h->currentMusic(), "");
    EXPECT_EQ(homeViews(), 1);
    EXPECT_EQ(mainLayer()->getChildrenCount(), 1u);
    EXPECT_EQ(curtainCount(), 1);
    EXPECT_GT(effects()->getChildrenCount(), 1u);  // the curtain and the stars
    EXPECT_FALSE(bar()->isVisible());
    EXPECT_EQ(h->javaCount("showBanner"), 0u);  // refused on the home screen

    // The curtain is gone 2.6 s after the change began.
    advanceTo(3.05);
    EXPECT_EQ(curtainCount(), 1);
    advanceTo(3.15);
    EXPECT_EQ(curtainCount(), 0);
    EXPECT_EQ(h->javaCount("onAllInit"), 1u);
}

TEST_F(LaunchTest, LogoLeadsHomeEvenWithAWaitingTrophy) {
    boot();
    int celebrations = 0;
    TrophyManager::getInstance()->setOpenTrophyPresenter([&] { ++celebrations; });
    TrophyManager::getInstance()->onOpenTrophy(1);
    advance(0.6);
    EXPECT_EQ(screen(), SCENE_HOME);
    EXPECT_EQ(celebrations, 0);
}

TEST_F(LaunchTest, FirstLaunchShowsNoScreenAndAsksForNoSplash) {
    boot(false);
    EXPECT_EQ(h->javaCount("showSplash"), 0u);
    EXPECT_EQ(screen(), SCENE_NONE);
    advance(1.0);
    EXPECT_EQ(screen(), SCENE_NONE);
    // Only the consent pop-up, which leads to the logo once the player agrees.
    EXPECT_EQ(mainLayer()->getChildrenCount(), 1u);
    EXPECT_EQ(curtainCount(), 0);
}

TEST_F(LaunchTest, CurtainSwallowsTouchesDuringTheChange) {
    boot();
    advance(3.2);
    CountingView* view = addScreenStandIn();
    h->tap(sprout::Vec2(500, 300));
    EXPECT_EQ(view->began, 1);
    screens()->changeScene(SCENE_PLAY, true);
    advance(0.1);
    h->tap(sprout::Vec2(500, 300));
    EXPECT_EQ(view->began, 1);
}

TEST_F(LaunchTest, BackgroundStopsTheFrameLoopAndForegroundResumesIt) {
    boot();
    h->application()->applicationDidEnterBackground();
    EXPECT_FALSE(sprout::Director::getInstance()->isAnimating());
    advance(2.0);
    EXPECT_EQ(screen(), SCENE_LOGO);  // the logo's wait did not run
    h->application()->applicationWillEnterForeground();
    EXPECT_TRUE(sprout::Director::getInstance()->isAnimating());
    advance(0.6);
    EXPECT_EQ(screen(), SCENE_HOME);
}

TEST_F(LaunchTest, BackKeyOpensOneExitDialogAndLeavesTheScreen) {
    boot();
    advance(3.2);
    h->keyBack();
    h->keyBack();
    EXPECT_EQ(screen(), SCENE_HOME);
    EXPECT_EQ(childrenNamed(h->scene(), "tuichu_view"), 1);
}

// The Java side calls back once the library is loaded, before the game has launched: the
// installed apps and a banner that has already loaded are kept and used by the screens.
TEST_F(LaunchTest, CallbacksSentBeforeLaunchTakeEffect) {
    harness::gameHooks().makeApplication = [] {
        auto app = std::make_unique<GameApplication>();
        sprout::JavaCallbacks::call("APPListManager.setAppList", "com.a,com.b");
        sprout::JavaCallbacks::call("ADBannerManager.onBannerSuccess");
        return app;
    };
    boot();
    EXPECT_EQ(OrvoData::getInstance()->getAppList(), (std::vector<std::string>{"com.a", "com.b"}));
    EXPECT_TRUE(OrvoData::getInstance()->getBannerSuccess());
    goTo(SCENE_BATHE);
    // Shown at once: the banner sprite is up and the screen lifted above it.
    EXPECT_TRUE(scene()->getChildByName("banner_bg")->isVisible());
    EXPECT_GT(mainLayer()->getPositionY(), 0.f);
}

TEST_F(LaunchTest, RestartKeepsTheStoredConsent) {
    boot();
    h->restart();
    EXPECT_EQ(h->javaCount("showSplash"), 1u);
    EXPECT_EQ(screen(), SCENE_LOGO);
}

}  // namespace
}  // namespace shelltest
