// The banner as the screens see it, against the test Java host: refused on home and map, shown
// in the game scenes once an ad has loaded, lifting the screen by the reported height + 15, and
// kept away after the player closed it until the next screen change.
#include "tests/game/shell/ShellTest.h"

#include "engine/platform/JavaCallbacks.h"
#include "game/framework/OrvoData.h"

namespace shelltest {
namespace {

class BannerTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        boot();
        advance(3.2);
        java()->setAnswer("getBannerHeight", "100");
        java()->clearCalls();
    }
    bool spritesShown() const {
        return h->scene()->getChildByName("banner_bg")->isVisible() &&
               h->scene()->getChildByName("__ads")->isVisible();
    }
    bool spritesHidden() const {
        return !h->scene()->getChildByName("banner_bg")->isVisible() &&
               !h->scene()->getChildByName("__ads")->isVisible();
    }
    static float lift() { return mainLayer()->getPositionY(); }
};

TEST_F(BannerTest, HomeAndMapNeverAskForTheBanner) {
    sprout::JavaCallbacks::call("ADBannerManager.onBannerSuccess");
    goTo(SCENE_HOME);
    goTo(SCENE_MAP);
    EXPECT_EQ(h->javaCount("showBanner"), 0u);
    EXPECT_FLOAT_EQ(lift(), 0.f);
    EXPECT_TRUE(spritesHidden());
}

TEST_F(BannerTest, LoadedBannerLiftsTheScreenByItsHeightPlus15) {
    goTo(SCENE_BATHE);
    EXPECT_EQ(h->javaCount("showBanner"), 1u);
    EXPECT_TRUE(spritesHidden());  // no ad has loaded yet
    EXPECT_FLOAT_EQ(lift(), 0.f);
    sprout::JavaCallbacks::call("ADBannerManager.onBannerSuccess");
    EXPECT_TRUE(spritesShown());
    EXPECT_FLOAT_EQ(lift(), 115.f);
    // The next change hides it; the map leaves it hidden; a game scene brings it back.
    goTo(SCENE_MAP);
    EXPECT_FLOAT_EQ(lift(), 0.f);
    EXPECT_TRUE(spritesHidden());
    goTo(SCENE_PLAY);
    EXPECT_FLOAT_EQ(lift(), 115.f);
    EXPECT_TRUE(spritesShown());
}

TEST_F(BannerTest, HeightWithoutDigitsLiftsBy15) {
    java()->setAnswer("getBannerHeight", "tall");
    goTo(SCENE_PLAY);
    sprout::JavaCallbacks::call("ADBannerManager.onBannerSuccess");
    EXPECT_FLOAT_EQ(lift(), 15.f);
}

TEST_F(BannerTest, ClosedBannerStaysClosedUntilTheNextScreenChange) {
    goTo(SCENE_PLAY);
    sprout::JavaCallbacks::call("ADBannerManager.onBannerSuccess");
    ASSERT_FLOAT_EQ(lift(), 115.f);
    sprout::JavaCallbacks::call("ADBannerManager.onBannerClose");
    EXPECT_FLOAT_EQ(lift(), 0.f);
    EXPECT_TRUE(spritesHidden());

    // A pop-up that hides and re-shows the banner does not bring it back.
    sprout::Node* frame = sprout::Node::create();
    uiLayer()->addHideBannerUI(frame);
    uiLayer()->removeHideBannerUI(frame);
    EXPECT_FLOAT_EQ(lift(), 0.f);
    size_t asked = h->javaCount("showBanner");

    // The next screen asks again; once an ad loads the screen is lifted again.
    goTo(SCENE_DRESSUP);
    EXPECT_EQ(h->javaCount("showBanner"), asked + 1);
    sprout::JavaCallbacks::call("ADBannerManager.onBannerSuccess");
    EXPECT_FLOAT_EQ(lift(), 115.f);
}

TEST_F(BannerTest, HideBannerPopUpHidesAndRestoresAShownBanner) {
    goTo(SCENE_MAKECLOTHES);
    sprout::JavaCallbacks::call("ADBannerManager.onBannerSuccess");
    sprout::Node* frame = sprout::Node::create();
    uiLayer()->addHideBannerUI(frame);
    EXPECT_EQ(frame->getParent(), uiLayer());
    EXPECT_FLOAT_EQ(lift(), 0.f);
    EXPECT_TRUE(spritesHidden());
    uiLayer()->removeHideBannerUI(frame);
    EXPECT_EQ(frame->getParent(), nullptr);
    EXPECT_FLOAT_EQ(lift(), 115.f);
    EXPECT_TRUE(spritesShown());
}

TEST_F(BannerTest, HideBannerPopUpOnAScreenWithoutBannerLeavesItHidden) {
    goTo(SCENE_MAP);
    sprout::JavaCallbacks::call("ADBannerManager.onBannerSuccess");
    sprout::Node* frame = sprout::Node::create();
    uiLayer()->addHideBannerUI(frame);
    uiLayer()->removeHideBannerUI(frame);
    EXPECT_EQ(h->javaCount("showBanner"), 0u);
    EXPECT_FLOAT_EQ(lift(), 0.f);
}

}  // namespace
}  // namespace shelltest
