// The platform bridge as far as it is logic: calls through the Java bridge, the banner rules,
// the banner height, the store-or-download choice and the native callbacks.
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/framework/OrvoData.h"
#include "game/framework/OrvoScreenManager.h"
#include "game/services/OrvoSDKManager.h"
#include "tests/game/state/StateTest.h"

namespace nursery::testing {
namespace {

// Drives OrvoSDKManager from both sides: its static calls must reach the right Java method, and
// callbacks invoked by name must change OrvoData and the scene. The banner depends on four things:
// the current screen, whether it is wanted, whether Java has reported an ad as loaded, and whether
// it was closed. Only when they all agree do the two banner nodes appear and the main layer move
// up by the banner height. Banner tests that look at nodes build a scene first and set the screen
// before asking for a banner.
class SdkTest : public StateTest {
  protected:
    // The callbacks have to be registered before a test invokes one by name.
    void SetUp() override {
        StateTest::SetUp();
        OrvoSDKManager::setSelfRecommend(true);
        OrvoSDKManager::registerNativeCallbacks();
    }
    void TearDown() override {
        // One test turns this switch off, so it is put back before the base class tears down.
        OrvoSDKManager::setSelfRecommend(true);
        StateTest::TearDown();
    }

    // A running scene with the main layer and the two banner nodes, hidden, as at launch.
    void buildScene() {
        sprout::Scene* scene = sprout::Scene::create();
        scene->addChild(OrvoMainLayer::getInstance());
        bannerBg = sprout::Sprite::create();
        // The sprites are not handed to OrvoSDKManager, only added to the running scene, so their
        // names are what identifies them there.
        bannerBg->setName("banner_bg");
        bannerBg->setVisible(false);
        scene->addChild(bannerBg);
        ads = sprout::Sprite::create();
        ads->setName("__ads");
        ads->setVisible(false);
        scene->addChild(ads);
        sprout::Director::getInstance()->runWithScene(scene);
    }
    void onScreen(CURRENTSCENE scene) { OrvoScreenManager::getInstance()->setCurrentScene(scene); }
    float mainY() { return OrvoMainLayer::getInstance()->getPositionY(); }
    bool bannerShown() { return bannerBg->isVisible() && ads->isVisible(); }
    // Not the opposite of bannerShown: if only one of the two nodes is visible, both checks are
    // false, so a half-shown banner fails either way.
    bool bannerHidden() { return !bannerBg->isVisible() && !ads->isVisible(); }
    OrvoData* data() { return OrvoData::getInstance(); }

    sprout::Node* bannerBg = nullptr;
    sprout::Node* ads = nullptr;
};

TEST_F(SdkTest, EachOperationCallsItsJavaMethodWithItsSignature) {
    struct Case {
        void (*call)();
        const char* method;
        const char* signature;
    };
    // The signatures are in JNI form: ()V takes nothing and returns nothing, and the other one
    // returns a String. getBannerHeight is wrapped in a lambda because it returns a number, which
    // the pointer type does not allow.
    const std::vector<Case> cases = {
        {OrvoSDKManager::showInterstial, "showInterstitial", "()V"},
        {OrvoSDKManager::showSplash, "showSplash", "()V"},
        {OrvoSDKManager::onAllInit, "onAllInit", "()V"},
        {OrvoSDKManager::onExit, "onExit", "()V"},
        {OrvoSDKManager::showCommon, "showCommon", "()V"},
        {OrvoSDKManager::onCommon, "onCommon", "()V"},
        {OrvoSDKManager::hideBanner, "hideBanner", "()V"},
        {OrvoSDKManager::getLanguage, "getLanguage", "()Ljava/lang/String;"},
        {[] { OrvoSDKManager::getBannerHeight(); }, "getBannerHeight", "()Ljava/lang/String;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        java->clearCalls();
        c.call();
        // Stops the test here if there was no call, since the next lines read the first element.
        ASSERT_EQ(java->calls().size(), 1u);
        EXPECT_EQ(java->calls()[0].className, sprout::JavaBridge::kHelperClass);
        EXPECT_EQ(java->calls()[0].method, c.method);
        EXPECT_EQ(java->calls()[0].signature, c.signature);

        // A missing method is skipped without harm.
        java->removeMethod(c.method);
        c.call();
        java->restoreMethod(c.method);
    }
}

TEST_F(SdkTest, BannerHeightIsTheAnswerPlusFifteen) {
    // Only the leading whole number counts: "50.7" gives 50 + 15 = 65, and "42px" gives 57. Text
    // without a number and a negative height both count as 0, which leaves 15.
    const std::vector<std::pair<std::string, float>> cases = {
        {"100", 115.f}, {"0", 15.f},    {"", 15.f},     {"abc", 15.f},
        {"50.7", 65.f}, {"42px", 57.f}, {" 90", 105.f}, {"-20", 15.f},
    };
    for (const auto& [answer, height] : cases) {
        SCOPED_TRACE("answer \"" + answer + "\"");
        java->setAnswer("getBannerHeight", answer);
        EXPECT_FLOAT_EQ(OrvoSDKManager::getBannerHeight(), height);
    }
    java->removeMethod("getBannerHeight");
    EXPECT_FLOAT_EQ(OrvoSDKManager::getBannerHeight(), 15.f);
}

TEST_F(SdkTest, OnAppOpensTheStoreUnlessARecommendedAppMayBeDownloaded) {
    struct Case {
        bool recommend;
        bool selfRecommend;
        const char* method;
    };
    // A download needs both flags. With either one off, the same link goes to onApp instead.
    const std::vector<Case> cases = {
        {true, true, "onDownApp"},
        {true, false, "onApp"},
        {false, true, "onApp"},
        {false, false, "onApp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("recommend ") + (c.recommend ? "1" : "0") + " self " +
                     (c.selfRecommend ? "1" : "0"));
        java->clearCalls();
        OrvoSDKManager::setSelfRecommend(c.selfRecommend);
        OrvoSDKManager::onApp("market://details?id=com.example.kids", c.recommend);
        ASSERT_EQ(java->calls().size(), 1u);
        EXPECT_EQ(java->calls()[0].method, c.method);
        EXPECT_EQ(java->calls()[0].signature, "(Ljava/lang/String;)V");
        // The fallback text makes a call without an argument show up as a plain mismatch.
        EXPECT_EQ(java->calls()[0].argument.value_or("<none>"),
                  "market://details?id=com.example.kids");
    }
    // Links from the network reach the Java side only when they are store pages.
    java->clearCalls();
    // One is a bare package name, one an ordinary web address that merely has an id, and one a
    // store page whose id is no package name. None of them may cause a Java call.
    for (const char* link : {"com.example.kids", "http://evil.example/a.apk?id=com.a.b",
                             "https://play.google.com/store/apps/details?id=../x"})
        OrvoSDKManager::onApp(link, true);
    EXPECT_TRUE(java->calls().empty());
    // With the method gone the call is still recorded, marked as not found, and onApp returns
    // normally.
    java->removeMethod("onDownApp");
    OrvoSDKManager::setSelfRecommend(true);
    OrvoSDKManager::onApp("market://details?id=com.example.x", true);
    EXPECT_FALSE(java->calls().back().found);
}

TEST_F(SdkTest, TheBannerIsRefusedBeforeTheGameScreens) {
    buildScene();
    for (CURRENTSCENE scene : {SCENE_NONE, SCENE_LOGO, SCENE_HOME, SCENE_MAP}) {
        SCOPED_TRACE(static_cast<int>(scene));
        onScreen(scene);
        // The ad counts as loaded here, so the refusal can only come from the screen. On a game
        // screen the banner would appear at once.
        data()->setBannerSuccess(true);
        java->clearCalls();
        OrvoSDKManager::showBanner();
        EXPECT_EQ(java->countOf("showBanner"), 0u);
        EXPECT_FALSE(data()->getBannerVisible());
        EXPECT_FLOAT_EQ(mainY(), 0.f);
        EXPECT_TRUE(bannerHidden());
    }
}

TEST_F(SdkTest, ABannerLiftsTheScreenOnlyOnceJavaReportsItLoaded) {
    buildScene();
    java->setAnswer("getBannerHeight", "100");
    onScreen(SCENE_BATHE);

    // Asking only notes that a banner is wanted and calls Java. Lifting the screen now would leave
    // an empty strip until the ad arrives.
    OrvoSDKManager::showBanner();
    EXPECT_EQ(java->countOf("showBanner"), 1u);
    EXPECT_TRUE(data()->getBannerVisible());
    EXPECT_TRUE(bannerHidden());
    EXPECT_FLOAT_EQ(mainY(), 0.f);

    // Through the engine's registration point, as the Java side calls it.
    sprout::JavaCallbacks::call("ADBannerManager.onBannerSuccess");
    EXPECT_TRUE(data()->getBannerSuccess());
    EXPECT_TRUE(bannerShown());
    // The answer 100 plus the fixed 15.
    EXPECT_FLOAT_EQ(mainY(), 115.f);

    // Hiding takes back the wish and lowers the screen but keeps the loaded mark, which lets the
    // next showBanner work without waiting for a callback.
    OrvoSDKManager::hideBanner();
    EXPECT_TRUE(bannerHidden());
    EXPECT_FLOAT_EQ(mainY(), 0.f);
    EXPECT_FALSE(data()->getBannerVisible());
    EXPECT_TRUE(data()->getBannerSuccess()) << "the loaded ad stays loaded";

    // Shown again with a loaded ad: up at once.
    OrvoSDKManager::showBanner();
    EXPECT_TRUE(bannerShown());
    EXPECT_FLOAT_EQ(mainY(), 115.f);
}

TEST_F(SdkTest, ALoadedBannerWhileNoneIsWantedIsOnlyRemembered) {
    buildScene();
    onScreen(SCENE_PLAY);
    // No banner was asked for yet, so the callback only sets the loaded mark. The later showBanner
    // finds it and shows the nodes straight away.
    sprout::JavaCallbacks::call("ADBannerManager.onBannerSuccess");
    EXPECT_TRUE(data()->getBannerSuccess());
    EXPECT_TRUE(bannerHidden());
    EXPECT_EQ(java->countOf("showBanner"), 0u);
    OrvoSDKManager::showBanner();
    EXPECT_TRUE(bannerShown());
}

TEST_F(SdkTest, AClosedBannerStaysClosedUntilTheNextScreenChange) {
    buildScene();
    java->setAnswer("getBannerHeight", "60");
    onScreen(SCENE_PLAY);
    OrvoSDKManager::showBanner();
    sprout::JavaCallbacks::call("ADBannerManager.onBannerSuccess");
    // 60 + 15. The rest of the test needs a lifted screen, or the return to 0 after the close
    // would prove nothing.
    ASSERT_FLOAT_EQ(mainY(), 75.f);

    java->clearCalls();
    sprout::JavaCallbacks::call("ADBannerManager.onBannerClose");
    EXPECT_TRUE(bannerHidden());
    EXPECT_FLOAT_EQ(mainY(), 0.f);
    EXPECT_FALSE(data()->getBannerVisible());
    EXPECT_FALSE(data()->getBannerSuccess());
    EXPECT_TRUE(data()->getBannerClose());
    EXPECT_TRUE(java->calls().empty()) << "closing calls nothing back";

    // A pop-up hides and re-shows the banner: it stays away.
    OrvoSDKManager::hideBanner();
    java->clearCalls();
    // The close mark outlasts the hiding, so this request ends before it reaches Java.
    OrvoSDKManager::showBanner();
    EXPECT_EQ(java->countOf("showBanner"), 0u);
    EXPECT_TRUE(bannerHidden());

    // The screen change clears the close; the new screen asks again.
    data()->setBannerClose(false);
    // The mark was cleared by hand on the line above, in place of a real screen change.
    onScreen(SCENE_DRESSUP);
    OrvoSDKManager::showBanner();
    // Closing also dropped the loaded mark, so the banner is wanted again but has to wait for a
    // new ad.
    EXPECT_EQ(java->countOf("showBanner"), 1u);
    EXPECT_TRUE(data()->getBannerVisible());
}

TEST_F(SdkTest, BannerCallbacksWithoutARunningSceneChangeOnlyTheState) {
    // No scene is built in this test, so there are no banner nodes to find. Both callbacks must
    // cope with that and still update OrvoData.
    onScreen(SCENE_PLAY);
    OrvoSDKManager::showBanner();
    sprout::JavaCallbacks::call("ADBannerManager.onBannerSuccess");
    sprout::JavaCallbacks::call("ADBannerManager.onBannerClose");
    EXPECT_TRUE(data()->getBannerClose());
    EXPECT_FALSE(data()->getBannerVisible());
}

TEST_F(SdkTest, TheInstalledAppListReplacesTheWholeList) {
    sprout::JavaCallbacks::call("APPListManager.setAppList", "com.a,com.b");
    EXPECT_EQ(data()->getAppList(), (std::vector<std::string>{"com.a", "com.b"}));
    sprout::JavaCallbacks::call("APPListManager.setAppList", "com.c");
    EXPECT_EQ(data()->getAppList(), (std::vector<std::string>{"com.c"}));
    // An empty text gives an empty list, not a list with one empty name.
    sprout::JavaCallbacks::call("APPListManager.setAppList", "");
    EXPECT_TRUE(data()->getAppList().empty());
}

}  // namespace
}  // namespace nursery::testing
