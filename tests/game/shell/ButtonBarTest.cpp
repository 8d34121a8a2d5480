// The button bar: what each screen shows, fanning out and folding, the next button, the music
// switch and its stored state, the cut-out shift.
#include "tests/game/shell/ShellTest.h"

#include "engine/scene/ParticleSystem.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/framework/OrvoSoundManager.h"
#include "tests/support/doubles/RecordingAudioBackend.h"

namespace shelltest {
namespace {

// Drives the real bar through taps and simulated time. A test calls start() first, then moves to a
// screen, and fanOut() only while the bar is visible and folded. Many checks read an item's own
// visible flag, which can be true while the hidden bar keeps the item off the screen.
class ButtonBarTest : public ShellTest {
  protected:
    // 3.2 seconds carry the boot past the logo to home. The ASSERT inside a helper leaves only the
    // helper, so a test goes on after a failed start, with the failure recorded.
    void start(sprout::Size window = {1024, 768}, float safeLeft = 0.f) {
        boot(true, window, safeLeft);
        advance(3.2);
        ASSERT_EQ(screen(), SCENE_HOME);
    }
    // Spacing of the fan-out: (gear width + 10) x the button scale.
    static float spacing() {
        // The scale is asked for 1024 x 768, the size that start() opens by default. With a gear
        // 90 wide and a scale of 0.5, one step would be (90 + 10) x 0.5 = 50.
        float s = screens()->getScreenSmallScale(1024, 768);
        return (bar()->getSetOnItem()->getContentSize().width + 10.f) * s;
    }
    // Taps the open gear, which is there only while the bar is folded. The half second lets the
    // buttons reach their places before positions are read.
    void fanOut() {
        tapNode(bar()->getSetOnItem());
        advance(0.5);
    }
    // Positions are relative to the item's parent, so (0, 0) is the bar's own origin and not a
    // corner of the window.
    static void expectAt(sprout::Node* item, float x, float y) {
        EXPECT_NEAR(item->getPositionX(), x, 1e-3);
        EXPECT_NEAR(item->getPositionY(), y, 1e-3);
    }
    // Counts only direct children of the effects layer; the cast skips whatever else lies there,
    // such as hints.
    int sparkles() const {
        int n = 0;
        for (sprout::Node* child : effects()->getChildren())
            if (dynamic_cast<sprout::ParticleSystem*>(child)) ++n;
        return n;
    }
};

// The next and map columns hold each item's own flag, whatever the bar does: home expects a hidden
// bar with both flags true.
struct BarCase {
    CURRENTSCENE scene;
    bool bar, next, map;
};

TEST_F(ButtonBarTest, EachScreenShowsItsPartsOfTheBar) {
    start();
    const BarCase table[] = {
        {SCENE_LOGO, false, true, true},
        {SCENE_HOME, false, true, true},
        {SCENE_MAP, true, false, false},
        {SCENE_PLAY, true, false, true},
        // The play scene, the bath and the clothes repair hide next until their last step,
        // clothes making until the decorating begins.
        {SCENE_BATHE, true, false, true},
        {SCENE_REPAIR_NV, true, false, true},
        {SCENE_REPAIR_NAN, true, false, true},
        {SCENE_MAKECLOTHES, true, false, true},
        {SCENE_DRESSUP, true, true, true},
        {SCENE_SHOW, true, false, true},
        {SCENE_TROPHY, true, true, true},
    };
    for (const BarCase& c : table) {
        SCOPED_TRACE(static_cast<int>(c.scene));
        jumpTo(c.scene);
        advance(0.45);  // folded (the logo moves on to home at 0.5 s)
        EXPECT_EQ(bar()->isVisible(), c.bar);
        EXPECT_EQ(bar()->getNextItem()->isVisible(), c.next);
        EXPECT_EQ(bar()->getMapItem()->isVisible(), c.map);
        // Folded: the gear shows, the fanned-out buttons do not.
        EXPECT_TRUE(bar()->getSetOnItem()->isVisible());
        EXPECT_FALSE(bar()->getSetOffItem()->isVisible());
        EXPECT_FALSE(bar()->getHomeItem()->isVisible());
        EXPECT_FALSE(bar()->getSaveItem()->isVisible());
        // Compared only while the bar is up, since under a hidden bar the flag can be true for a
        // button nobody sees.
        if (c.bar) {
            EXPECT_EQ(shown(bar()->getNextItem()), c.next);
        }
    }
}

TEST_F(ButtonBarTest, GearFansOutTheRowAndTheColumnAndFoldsThemBack) {
    start();
    goTo(SCENE_PLAY);
    const float step = spacing();
    fanOut();
    EXPECT_FALSE(bar()->getSetOnItem()->isVisible());
    EXPECT_TRUE(bar()->getSetOffItem()->isVisible());
    EXPECT_TRUE(bar()->getHomeItem()->isVisible());
    EXPECT_TRUE(bar()->getMusicOnItem()->isVisible());
    EXPECT_FALSE(bar()->getMusicOffItem()->isVisible());
    // The row runs right and the column down, one step per place. With a step of 50, collection
    // stands at x = 150 and map at y = -200.
    expectAt(bar()->getHomeItem(), step, 0);
    expectAt(bar()->getAchievementItem(), 2 * step, 0);
    expectAt(bar()->getCollectionItem(), 3 * step, 0);
    expectAt(bar()->getMusicOnItem(), 0, -step);
    expectAt(bar()->getSaveItem(), 0, -2 * step);
    expectAt(bar()->getCommonItem(), 0, -3 * step);
    expectAt(bar()->getMapItem(), 0, -4 * step);
    EXPECT_FLOAT_EQ(bar()->getHomeItem()->getRotation(), 0.f);
    EXPECT_FLOAT_EQ(bar()->getMapItem()->getRotation(), 0.f);

    // Forgets the click of the opening tap, so the count below belongs to the closing tap alone.
    h->clearSounds();
    tapNode(bar()->getSetOffItem());
    advance(0.5);
    EXPECT_EQ(h->soundCount("click_btn.mp3"), 1);
    EXPECT_TRUE(bar()->getSetOnItem()->isVisible());
    EXPECT_FALSE(bar()->getSetOffItem()->isVisible());
    EXPECT_FALSE(bar()->getHomeItem()->isVisible());
    EXPECT_FALSE(bar()->getCommonItem()->isVisible());
    // Folding moves each of the row's buttons one step back towards the gear, while map rises from
    // four steps below to one, as it stays in use on a folded bar.
    expectAt(bar()->getHomeItem(), 0, 0);
    expectAt(bar()->getAchievementItem(), step, 0);
    expectAt(bar()->getCollectionItem(), 2 * step, 0);
    expectAt(bar()->getMapItem(), 0, -step);
    EXPECT_TRUE(bar()->getMapItem()->isVisible());
}

TEST_F(ButtonBarTest, TapBelowAFannedOutBarOnlyFoldsIt) {
    start();
    goTo(SCENE_PLAY);
    CountingView* view = addScreenStandIn();
    fanOut();
    h->clearSounds();
    h->tap(sprout::Vec2(600, 200));
    EXPECT_EQ(view->began, 0);
    advance(0.5);
    EXPECT_FALSE(bar()->getSetOffItem()->isVisible());
    EXPECT_FALSE(bar()->getHomeItem()->isVisible());
    EXPECT_EQ(h->soundCount("click_btn.mp3"), 0);  // folding by a tap elsewhere is silent
    // Folded, taps reach the screen again.
    h->tap(sprout::Vec2(600, 200));
    EXPECT_EQ(view->began, 1);
}

TEST_F(ButtonBarTest, HiddenBarLeavesTapsToTheScreenWhileItsGearFoldsAway) {
    start();
    goTo(SCENE_PLAY);
    fanOut();
    // Home hides the bar; its close gear is still folding away for 0.3 s.
    jumpTo(SCENE_HOME);
    // Guards the premise: without the gear still showing, the tap would no longer test the moment
    // when a hidden bar might hold on to touches.
    ASSERT_TRUE(bar()->getSetOffItem()->isVisible());
    CountingView* view = addScreenStandIn();
    h->tap(sprout::Vec2(600, 200));
    EXPECT_EQ(view->began, 1);
}

TEST_F(ButtonBarTest, ShowingTheNextButtonTwiceSparklesOnce) {
    start();
    goTo(SCENE_BATHE);
    // Starts from hidden, so the first call below is a real change. The second finds the button
    // already showing and must add neither particles nor sound; hiding is silent too.
    bar()->setNextVisible(false);
    h->clearSounds();
    bar()->setNextVisible(true);
    bar()->setNextVisible(true);
    EXPECT_EQ(sparkles(), 1);
    EXPECT_EQ(h->soundCount("lingling.mp3"), 1);
    EXPECT_TRUE(bar()->getNextItem()->isVisible());
    bar()->setNextVisible(false);
    EXPECT_FALSE(bar()->getNextItem()->isVisible());
    EXPECT_EQ(h->soundCount("lingling.mp3"), 1);
}

TEST_F(ButtonBarTest, NextButtonPulsesInTheTopRightCorner) {
    start();
    goTo(SCENE_PLAY);
    sprout::MenuItemImage* next = bar()->getNextItem();
    float s = screens()->getScreenSmallScale(1024, 768);
    // Half the button plus a margin of 10, both scaled, measured from the top and right edges. The
    // position is local to the parent, hence the conversion to world space.
    float inset = (next->getContentSize().width * 0.5f + 10.f) * s;
    sprout::Vec2 world = next->getParent()->convertToWorldSpace(next->getPosition());
    EXPECT_NEAR(world.x, 1024 - inset, 1e-3);
    EXPECT_NEAR(world.y, 768 - inset, 1e-3);
    // The start values lie outside the pulse, so the first sample replaces both. Sampling every
    // frame catches the turning points to within the 0.02 allowed; at a scale of 0.5 they would be
    // 0.4 and 0.6.
    float lowest = 10, highest = 0;
    for (int i = 0; i < 60 * 3; ++i) {
        h->advanceFrames(1);
        lowest = std::min(lowest, next->getScale());
        highest = std::max(highest, next->getScale());
    }
    EXPECT_NEAR(lowest, 0.8f * s, 0.02f);
    EXPECT_NEAR(highest, 1.2f * s, 0.02f);
}

struct NextCase {
    CURRENTSCENE from, to;
};

// Only the first repair screen leads to the second; the other screens listed return to the map.
TEST_F(ButtonBarTest, NextLeadsOnFromEachScreen) {
    start();
    const NextCase table[] = {{SCENE_REPAIR_NV, SCENE_REPAIR_NAN},
                              {SCENE_REPAIR_NAN, SCENE_MAP},
                              {SCENE_PLAY, SCENE_MAP},
                              {SCENE_DRESSUP, SCENE_MAP},
                              {SCENE_TROPHY, SCENE_MAP},
                              {SCENE_BATHE, SCENE_MAP}};
    for (const NextCase& c : table) {
        SCOPED_TRACE(static_cast<int>(c.from));
        goTo(c.from);
        // Several of these screens keep next hidden until their last step, so it is shown by hand
        // instead of playing them through.
        bar()->setNextVisible(true);
        tapNode(bar()->getNextItem());
        EXPECT_EQ(screen(), c.to);
        // Gives the change time to finish before the loop asks for another.
        advance(2.8);
    }
}

TEST_F(ButtonBarTest, HomeAndMapButtonsNavigate) {
    start();
    goTo(SCENE_PLAY);
    fanOut();
    tapNode(bar()->getMapItem());
    EXPECT_EQ(screen(), SCENE_MAP);
    advance(2.8);
    // This taps the open gear again, so it also relies on the bar having come back folded on the
    // map.
    fanOut();
    tapNode(bar()->getHomeItem());
    EXPECT_EQ(screen(), SCENE_HOME);
    advance(2.8);
    EXPECT_FALSE(bar()->isVisible());
}

TEST_F(ButtonBarTest, MapScreenFanOutShowsNoMapButton) {
    start();
    goTo(SCENE_MAP);
    fanOut();
    EXPECT_FALSE(bar()->getMapItem()->isVisible());
    EXPECT_FALSE(bar()->getNextItem()->isVisible());
}

TEST_F(ButtonBarTest, MusicSwitchMutesAcrossAScreenChangeAndIsStored) {
    start();
    goTo(SCENE_PLAY);
    fanOut();
    tapNode(bar()->getMusicOnItem());
    EXPECT_FALSE(OrvoSoundManager::getInstance()->getSoundFlag());
    EXPECT_FLOAT_EQ(h->audio()->musicVolume(), 0.f);
    // The two music items share one slot, and exactly one of them shows at a time.
    EXPECT_FALSE(bar()->getMusicOnItem()->isVisible());
    EXPECT_TRUE(bar()->getMusicOffItem()->isVisible());
    EXPECT_FALSE(h->storeBool("sound_flag"));

    // The next screen's music starts, muted.
    h->clearSounds();
    goTo(SCENE_BATHE);
    EXPECT_NE(h->currentMusic(), "");
    EXPECT_FLOAT_EQ(h->audio()->musicVolume(), 0.f);
    fanOut();
    EXPECT_TRUE(bar()->getMusicOffItem()->isVisible());  // the music slot shows "off"
    EXPECT_FALSE(bar()->getMusicOnItem()->isVisible());

    // Across a restart the bar comes back with sound off.
    h->restart();
    advance(3.2);
    EXPECT_FALSE(OrvoSoundManager::getInstance()->getSoundFlag());
    goTo(SCENE_PLAY);
    EXPECT_FLOAT_EQ(h->audio()->musicVolume(), 0.f);
    fanOut();
    EXPECT_TRUE(bar()->getMusicOffItem()->isVisible());

    // Sound on: the music that kept running is heard at once.
    std::string music = h->currentMusic();
    tapNode(bar()->getMusicOffItem());
    EXPECT_TRUE(OrvoSoundManager::getInstance()->getSoundFlag());
    EXPECT_FLOAT_EQ(h->audio()->musicVolume(), 1.f);
    EXPECT_EQ(h->currentMusic(), music);
    EXPECT_TRUE(h->storeBool("sound_flag"));
}

TEST_F(ButtonBarTest, RateButtonAsksThePlatform) {
    start();
    goTo(SCENE_PLAY);
    fanOut();
    tapNode(bar()->getCommonItem());
    // Exactly one request: a tap handled twice would fail here.
    EXPECT_EQ(h->javaCount("showCommon"), 1u);
}

// Only the left edge is shifted. With a gear 100 wide and a scale of 1, the inset is 60, so the
// menu stands at x = 60 + 80 = 140 and y = 1080 - 60 = 1020.
TEST_F(ButtonBarTest, GearClearsADisplayCutOut) {
    start({2340, 1080}, 80.f);
    sprout::MenuItemImage* gear = bar()->getSetOnItem();
    float s = screens()->getScreenSmallScale(1024, 768);
    float inset = (gear->getContentSize().width * 0.5f + 10.f) * s;
    EXPECT_NEAR(bar()->getMainMenu()->getPositionX(), inset + 80.f, 1e-3);
    EXPECT_NEAR(bar()->getMainMenu()->getPositionY(), 1080 - inset, 1e-3);
    EXPECT_FLOAT_EQ(gear->getScale(), s);
}

}  // namespace
}  // namespace shelltest
