// Screen changes: one screen per change, the trophy gate, the per-screen platform work, the
// music draw and what a change clears.
#include "tests/game/shell/ShellTest.h"

#include <set>

#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "game/framework/OrvoData.h"
#include "game/framework/OrvoHeadManager.h"
#include "game/framework/OrvoSoundManager.h"
#include "game/rewards/TrophyManager.h"
#include "game/screens/HomeView.h"
#include "game/screens/MapView.h"

namespace shelltest {
namespace {

// Boots the whole game, waits until home stands, then asks the screen manager for changes and
// steps time by fractions of a second to see what has happened at each point of the curtain. A
// change hides the banner at the call, clears pop-ups and effects early in the curtain, decodes
// the next pictures, and creates the screen at about 0.9 s. Tests that look into the curtain
// therefore call changeScene and advance by hand, while the others use goTo and look at the
// settled result. Sounds and platform calls are recorded from the last clear on, so a count means
// something only relative to that clear.
class NavigationTest : public ShellTest {
  protected:
    // A failed ASSERT here keeps the test body from running. The clears come last, so the music
    // and platform calls of the boot and of the first home screen are not counted in any test.
    void SetUp() override {
        ShellTest::SetUp();
        boot();
        advance(3.2);  // logo, then home with its curtain gone
        ASSERT_EQ(screen(), SCENE_HOME);
        h->clearSounds();
        java()->clearCalls();
    }
    // Counts music starts since the last clearSounds. Effects are recorded in the same list, so
    // the music flag has to be checked.
    int musicStarts() const {
        int n = 0;
        for (const auto& play : h->soundsPlayed())
            if (play.music) ++n;
        return n;
    }
};

TEST_F(NavigationTest, TwoChangesInQuickSuccessionCreateOnlyTheSecondScreenOnce) {
    screens()->changeScene(SCENE_BATHE, true);
    advance(0.1);
    screens()->changeScene(SCENE_PLAY, true);
    EXPECT_EQ(curtainCount(), 1);
    advance(3.0);
    EXPECT_EQ(screen(), SCENE_PLAY);
    EXPECT_EQ(musicStarts(), 1);
    // The bath would have asked for an interstitial too; the play scene asks for the banner
    // and, on its first entry in the run, for one interstitial.
    EXPECT_EQ(h->javaCount("showInterstitial"), 1u);
    EXPECT_EQ(h->javaCount("showBanner"), 1u);
    EXPECT_EQ(curtainCount(), 0);
}

TEST_F(NavigationTest, QuickSecondChangeCancelsTheFirstScreen) {
    goTo(SCENE_PLAY);
    screens()->changeScene(SCENE_MAP, true);
    advance(0.1);
    screens()->changeScene(SCENE_HOME, true);
    int homes = 0, maps = 0;
    // 180 frames are three seconds, well past the creation of the screen. Looking after every
    // single frame catches a map that lived only briefly, which a look at the end would miss.
    for (int frame = 0; frame < 180; ++frame) {
        h->advanceFrames(1);
        for (sprout::Node* child : mainLayer()->getChildren()) {
            if (dynamic_cast<MapView*>(child)) ++maps;
        }
    }
    // Home is counted once, after the loop. Inside it the same view would be counted again on
    // every frame it is alive.
    for (sprout::Node* child : mainLayer()->getChildren())
        if (dynamic_cast<HomeView*>(child)) ++homes;
    EXPECT_EQ(maps, 0);  // never created, not even for a frame
    EXPECT_EQ(homes, 1);
    EXPECT_EQ(mainLayer()->getChildrenCount(), 1u);
    EXPECT_EQ(screen(), SCENE_HOME);
}

TEST_F(NavigationTest, NextScreensPicturesAreDecodedDuringTheCurtainBeforeItIsCreated) {
    sprout::TextureCache& cache = sprout::TextureCache::getInstance();
    const std::string background = "ditu/ditu_bj.png";
    // Precondition: with the picture already cached, finding it during the curtain would prove
    // nothing about decoding ahead.
    ASSERT_EQ(cache.getTextureForKey(background), nullptr);
    screens()->changeScene(SCENE_MAP, true);
    advance(0.7);  // past the purge at 0.6 s, before the screen is created at 0.9 s
    for (sprout::Node* child : mainLayer()->getChildren())
        EXPECT_EQ(dynamic_cast<MapView*>(child), nullptr);
    EXPECT_NE(cache.getTextureForKey(background), nullptr);
    // 0.7 + 0.3 makes 1.0 s since the request, just past the creation at 0.9 s.
    advance(0.3);
    ASSERT_EQ(mainLayer()->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<MapView*>(mainLayer()->getChildren()[0]), nullptr);
    EXPECT_NE(cache.getTextureForKey(background), nullptr);  // now held by the map itself

    // A change cancelled during its curtain keeps nothing of what it decoded.
    screens()->changeScene(SCENE_HOME, true);
    // Again 0.7 s, so home's curtain is past its purge and into decoding, but home itself does not
    // exist yet when the next change cancels it.
    advance(0.7);
    screens()->changeScene(SCENE_PLAY, true);
    advance(2.8);
    // The purge has to come before the check. It drops pictures that only the cache refers to, so
    // one that is still found afterwards would be held by something left over from the cancelled
    // change.
    sprout::Director::getInstance()->purgeCachedData();
    EXPECT_EQ(cache.getTextureForKey("kaichang/kaichang_bj.png"), nullptr);
}

TEST_F(NavigationTest, EnteringTheBathHidesThenShowsTheBannerAndAsksForAnInterstitial) {
    screens()->changeScene(SCENE_BATHE, true);
    // Compared with no time advanced: the banner is hidden by the request itself, and nothing else
    // is asked of the platform at that moment.
    EXPECT_EQ(java()->methodNames(), std::vector<std::string>{"hideBanner"});
    // 0.85 s is just short of the creation at 0.9 s, and the next step reaches 1.05 s. The two
    // looks enclose the moment at which the banner comes back.
    advance(0.85);
    EXPECT_EQ(h->javaCount("showBanner"), 0u);
    advance(0.2);
    auto names = java()->methodNames();
    std::vector<std::string> wanted{"hideBanner", "showBanner", "showInterstitial"};
    // Keeps the recorded order but drops calls that have nothing to do with advertising, so the
    // comparison checks the sequence hide, show, interstitial without depending on other platform
    // calls.
    std::vector<std::string> platformWork;
    for (const auto& n : names)
        if (n == "hideBanner" || n == "showBanner" || n == "showInterstitial")
            platformWork.push_back(n);
    EXPECT_EQ(platformWork, wanted);
}

// One row of the table: the screen entered and how many banner and interstitial requests that one
// change must make.
struct ScreenWork {
    CURRENTSCENE scene;
    size_t showBanner, showInterstitial;
};

TEST_F(NavigationTest, EachScreenDoesItsOwnPlatformWork) {
    // From the map, where the banner is not wanted; home's request is refused. The play and
    // dress-up scenes ask for an interstitial on their first entry in a run (this is their
    // first).
    const ScreenWork table[] = {
        {SCENE_HOME, 0, 0},        {SCENE_MAP, 0, 0},       {SCENE_PLAY, 1, 1},
        {SCENE_BATHE, 1, 1},       {SCENE_REPAIR_NV, 1, 1}, {SCENE_REPAIR_NAN, 1, 1},
        {SCENE_MAKECLOTHES, 1, 1}, {SCENE_DRESSUP, 1, 1},   {SCENE_SHOW, 1, 0},
        {SCENE_TROPHY, 1, 0},
    };
    for (const ScreenWork& w : table) {
        SCOPED_TRACE(static_cast<int>(w.scene));
        goTo(SCENE_MAP);
        java()->clearCalls();
        h->clearSounds();
        goTo(w.scene);
        EXPECT_EQ(screen(), w.scene);
        EXPECT_EQ(h->javaCount("showBanner"), w.showBanner);
        EXPECT_EQ(h->javaCount("showInterstitial"), w.showInterstitial);
        EXPECT_EQ(musicStarts(), 1);
    }
}

TEST_F(NavigationTest, OnlyTheHomeScreenStartsTheStars) {
    goTo(SCENE_MAP);
    // Curtains live in this same layer, so an empty layer also shows that the curtain of the
    // change has gone.
    EXPECT_EQ(effects()->getChildrenCount(), 0u);
    goTo(SCENE_HOME);
    advance(0.5);
    int stars = 0;
    for (sprout::Node* child : effects()->getChildren())
        if (auto* sprite = dynamic_cast<sprout::Sprite*>(child))
            if (sprite->getTextureFile() == "xingxing.png") ++stars;
    EXPECT_GT(stars, 0);
    EXPECT_TRUE(OrvoData::getInstance()->getFirstHome());
    // A star every 0.1 s, each gone 1.1 s after it came: a bounded crowd, all inside the window.
    advance(3.0);
    stars = 0;
    for (sprout::Node* child : effects()->getChildren()) {
        // The layer may hold other nodes, so both the type and the picture are checked before a
        // child counts as a star.
        auto* sprite = dynamic_cast<sprout::Sprite*>(child);
        if (!sprite || sprite->getTextureFile() != "xingxing.png") continue;
        ++stars;
        EXPECT_GE(sprite->getPositionX(), 0.f);
        EXPECT_LT(sprite->getPositionX(), 1024.f);
        EXPECT_GE(sprite->getPositionY(), 0.f);
        EXPECT_LT(sprite->getPositionY(), 768.f);
    }
    // 1.1 s of life at one star every 0.1 s gives about 11 alive at once. The range from 10 to 13
    // leaves room for where the frames happen to fall.
    EXPECT_GE(stars, 10);
    EXPECT_LE(stars, 13);
    goTo(SCENE_PLAY);
    EXPECT_EQ(effects()->getChildrenCount(), 0u);
}

TEST_F(NavigationTest, MusicIsOneOfTheTwoTunesDrawnAtEveryChange) {
    std::set<std::string> tunes;
    for (int i = 0; i < 12; ++i) {
        // Even steps go to dress-up and odd ones to play, so each step changes to a different
        // screen and draws a tune.
        goTo(i % 2 ? SCENE_PLAY : SCENE_DRESSUP);
        std::string music = h->currentMusic();
        // Only the end of the name is compared, since the recorded name may carry a path in front.
        ASSERT_TRUE(music.ends_with("sound/bg1.mp3") || music.ends_with("sound/bg2.mp3")) << music;
        EXPECT_TRUE(h->isSoundLooping(music));
        tunes.insert(music);
    }
    // With two equally likely, independent draws, twelve in a row would all agree once in 2048
    // runs (2 / 4096).
    EXPECT_EQ(tunes.size(), 2u);
}

TEST_F(NavigationTest, WaitingTrophyStopsAChangeAwayFromAGameScreen) {
    int celebrations = 0;
    // A counter takes the place of the real celebration, so the test sees how often the gate fires
    // without playing anything.
    TrophyManager::getInstance()->setOpenTrophyPresenter([&] { ++celebrations; });
    goTo(SCENE_PLAY);
    TrophyManager::getInstance()->onOpenTrophy(4);
    java()->clearCalls();
    screens()->changeScene(SCENE_MAP, true);
    // All four results are read right after the call: the gate decides inside changeScene, before
    // a curtain is made, and leaves the current screen in place.
    EXPECT_EQ(celebrations, 1);
    EXPECT_EQ(screen(), SCENE_PLAY);
    EXPECT_EQ(curtainCount(), 0);
    EXPECT_EQ(h->javaCount("hideBanner"), 1u);  // the banner stays hidden until the next change
    // The trophy room itself is never stopped.
    goTo(SCENE_TROPHY);
    EXPECT_EQ(screen(), SCENE_TROPHY);
    EXPECT_EQ(celebrations, 1);
}

TEST_F(NavigationTest, TrophyGateIsSkippedOnTheHomeScreen) {
    int celebrations = 0;
    TrophyManager::getInstance()->setOpenTrophyPresenter([&] { ++celebrations; });
    TrophyManager::getInstance()->onOpenTrophy(2);
    // The change goes through, but the trophy is not used up by it: the next change, away from the
    // map, still finds it waiting and is stopped.
    goTo(SCENE_MAP);  // from home
    EXPECT_EQ(screen(), SCENE_MAP);
    EXPECT_EQ(celebrations, 0);
    // From the map the waiting trophy is celebrated instead.
    screens()->changeScene(SCENE_PLAY, true);
    EXPECT_EQ(celebrations, 1);
    EXPECT_EQ(screen(), SCENE_MAP);
}

TEST_F(NavigationTest, ChangeWithLoadingClearsPopUpsSoundsAndHints) {
    goTo(SCENE_BATHE);
    sprout::Node* popup = sprout::Node::create();
    uiLayer()->addChild(popup);
    OrvoSoundManager::getInstance()->onPlayLoopEffect("dress.mp3");
    // Puts a flying hint into the effect layer. It is found there by the name "move_head", which
    // is how the last check sees that it was removed.
    OrvoHeadManager::getInstance()->addMoveHead(sprout::Vec2(10, 10), sprout::Vec2(500, 500), "");
    ASSERT_TRUE(h->isSoundPlaying("dress.mp3"));
    screens()->changeScene(SCENE_MAP, true);
    // The pop-up survives at 0.25 s and is gone at 0.35 s, so the clearing happens some way into
    // the curtain and not at the request.
    advance(0.25);
    EXPECT_EQ(uiLayer()->getChildrenCount(), 1u);
    advance(0.1);
    EXPECT_EQ(uiLayer()->getChildrenCount(), 0u);
    EXPECT_FALSE(h->isSoundPlaying("dress.mp3"));
    EXPECT_EQ(effects()->getChildByName("move_head"), nullptr);
}

TEST_F(NavigationTest, ChangeWithoutLoadingKeepsPopUps) {
    goTo(SCENE_PLAY);
    sprout::Node* popup = sprout::Node::create();
    uiLayer()->addChild(popup);
    CountingView* old = addScreenStandIn();
    old->retain();
    jumpTo(SCENE_TROPHY);
    EXPECT_EQ(screen(), SCENE_TROPHY);
    EXPECT_EQ(uiLayer()->getChildrenCount(), 1u);
    EXPECT_EQ(old->getParent(), nullptr);  // the main layer was cleared at once
    EXPECT_EQ(curtainCount(), 0);
    old->release();
}

TEST_F(NavigationTest, ScreenChangeHidesTheNextButton) {
    goTo(SCENE_DRESSUP);
    EXPECT_TRUE(bar()->getNextItem()->isVisible());  // shown from the start on dress-up
    screens()->changeScene(SCENE_PLAY, true);
    // No time has passed since the request, so the button disappears with the call and not when
    // the new screen arrives.
    EXPECT_FALSE(bar()->getNextItem()->isVisible());
}

}  // namespace
}  // namespace shelltest
