// The home screen.
#include "game/app/OrvoButtonLayer.h"
#include "game/screens/HomeView.h"
#include "game/screens/MapView.h"
#include "game/services/KeFuBtnView.h"
#include "game/services/KeFuView.h"
#include "game/services/RateUsView.h"
#include "game/services/YinSiZhengCeHengPingView.h"
#include "game/services/YinSiZhengCeKuangView.h"
#include "tests/game/screens/GameFixture.h"

namespace {

// bootHome() brings the game to the home screen for a given window and cut-out and leaves the view
// in home, which part() then searches for pieces of the layout. Tests that time an animation jump
// straight to the screen instead and set home themselves, so that their clock starts when the
// screen appears. The scene owns the view, so home goes stale when the screen is left or the
// harness is reset.
class Home : public gametest::GameFixture {
  protected:
    // Consent given: logo, then home once the curtain has gone.
    void bootHome(sprout::Size window = {1024, 768}, float safeLeft = 0.f) {
        boot({.window = window, .safeLeft = safeLeft});
        advance(3.5);
        ASSERT_EQ(screen(), SCENE_HOME);
        home = first<HomeView>(mainLayer());
        ASSERT_NE(home, nullptr);
    }
    sprout::Node* part(const char* name) { return home->getUINode()->getChildByName(name); }

    HomeView* home = nullptr;
};

TEST_F(Home, CarriesTheServiceButtonsAndTheNotice) {
    bootHome();
    EXPECT_EQ(count<RateUsView>(home), 1);
    EXPECT_EQ(count<KeFuBtnView>(home), 1);
    ASSERT_EQ(count<YinSiZhengCeHengPingView>(home), 1);
    EXPECT_EQ(first<YinSiZhengCeHengPingView>(home)->getPosition(),
              first<KeFuBtnView>(home)->getPosition());
    // The layout's own rating button is not used.
    EXPECT_FALSE(part("common")->isVisible());
    EXPECT_FLOAT_EQ(part("common")->getScale(), 0.f);
    // The notice is centred on the bottom edge.
    sprout::Node* notice = home->getChildByName("zhuyi");
    ASSERT_NE(notice, nullptr);
    // 512 is half of the default window width of 1024, and a lowest edge of 0 puts the notice on
    // the bottom of the window.
    EXPECT_FLOAT_EQ(notice->getBoundingBox().getMidX(), 512.f);
    EXPECT_FLOAT_EQ(notice->getBoundingBox().getMinY(), 0.f);
    EXPECT_FLOAT_EQ(notice->getScale(), 0.4f);
    EXPECT_FALSE(OrvoButtonLayer::getInstance()->isVisible());
}

TEST_F(Home, TheBabiesBlinkAtTheirOwnRhythms) {
    boot();
    // Jumping straight here keeps the logo and the curtain out of the count, since the times below
    // run from the moment the screen appears.
    jumpTo(SCENE_HOME);
    home = first<HomeView>(mainLayer());
    ASSERT_NE(home, nullptr);
    sprout::Node* babies = part("ren");
    sprout::Node* girl = babies->getChildByName("yanpi1");
    sprout::Node* boy = babies->getChildByName("yanpi2");
    struct Moment {
        double at;
        bool girlClosed;
        bool boyClosed;
    };
    // Closed for 0.1 s after 1.8 s (girl) and 2.0 s (boy) of open eyes, then again.
    const Moment moments[] = {{0.5, false, false}, {1.85, true, false},  {1.95, false, false},
                              {2.05, false, true}, {2.15, false, false}, {3.75, true, false},
                              {4.15, false, true}};
    double now = 0;
    for (const Moment& m : moments) {
        // The table holds times since the start, so only the difference from the last moment is
        // advanced.
        advance(m.at - now);
        now = m.at;
        EXPECT_EQ(girl->isVisible(), m.girlClosed) << "at " << m.at;
        EXPECT_EQ(boy->isVisible(), m.boyClosed) << "at " << m.at;
    }
}

TEST_F(Home, TitleDropsInAndStartPulses) {
    boot();
    jumpTo(SCENE_HOME);
    home = first<HomeView>(mainLayer());
    sprout::Node* title = part("title");
    sprout::Node* start = part("start");
    // Dropping from 300 points above its place.
    EXPECT_GT(title->getPositionY(), 668.f + 200.f);
    advance(1.0);
    EXPECT_FLOAT_EQ(title->getPositionY(), 668.f);
    EXPECT_FLOAT_EQ(title->getScaleX(), 1.f);
    // The start button is at 0.5 after one second and back at kStartScale after two, so these
    // checks catch both ends of one pulse.
    EXPECT_NEAR(start->getScale(), 0.5f, 0.02f);
    advance(1.0);
    EXPECT_NEAR(start->getScale(), HomeView::kStartScale, 0.02f);
    // The wobble comes after 5 s.
    advance(3.04);
    // The waits add up to 1.0 + 1.0 + 3.04 = 5.04 s, just into the wobble, whose first swing is
    // towards negative angles.
    EXPECT_LT(title->getRotation(), 0.f);
}

TEST_F(Home, StartLeadsToTheMap) {
    bootHome();
    tapNode(part("start"));
    EXPECT_EQ(h->soundCount("click_btn.mp3"), 1);
    EXPECT_EQ(effects()->getChildrenCount() > 0, true);
    // The tap is answered at once with a sound and an effect, but the screen itself changes only
    // later, within the next 1.3 s.
    EXPECT_EQ(screen(), SCENE_HOME);
    advance(1.3);
    EXPECT_EQ(screen(), SCENE_MAP);
    advance(1.0);
    EXPECT_EQ(count<MapView>(mainLayer()), 1);
    // The home view has left the layer by now, so home must not be used after this point.
    EXPECT_EQ(count<HomeView>(mainLayer()), 0);
}

TEST_F(Home, TwoQuickTapsOnStartNavigateOnce) {
    bootHome();
    tapNode(part("start"));
    advance(0.1);
    // The second tap comes while the home screen is still up, so it is the screen that has to
    // ignore it. The sound and the count both staying at 1 show that it did.
    tapNode(part("start"));
    advance(3.0);
    EXPECT_EQ(screen(), SCENE_MAP);
    EXPECT_EQ(h->soundCount("click_btn.mp3"), 1);
    EXPECT_EQ(PingFenManager::getInstance()->getCount(), 1);
}

TEST_F(Home, TwoFingersOnStartNavigateOnce) {
    bootHome();
    sprout::Vec2 at = centre(part("start"));
    // Both fingers are down on the button before either goes up, so each release could count as a
    // tap of its own.
    h->press(at, 0);
    h->press(at, 1);
    h->release(0);
    h->release(1);
    advance(3.0);
    EXPECT_EQ(screen(), SCENE_MAP);
    EXPECT_EQ(h->soundCount("click_btn.mp3"), 1);
    EXPECT_EQ(PingFenManager::getInstance()->getCount(), 1);
}

// A second finger that comes down beside start while start is pressed, and goes up first, does
// not undo the press: the first finger's release still starts the game.
TEST_F(Home, ASecondFingerBesideStartLeavesThePressAlone) {
    bootHome();
    gametest::CountingView* beneath = addViewBeneath();
    sprout::Node* start = part("start");
    sprout::Rect box = start->getBoundingBox();
    // The point lies 20 to the left of the button's edge at half its height. The box is in the
    // parent's space, so the parent converts it to window points for the press.
    sprout::Vec2 beside =
        start->getParent()->convertToWorldSpace(sprout::Vec2(box.getMinX() - 20.f, box.getMidY()));
    h->press(centre(start), 0);
    h->press(beside, 1);
    h->release(1);
    // Only the second finger reached the view beneath. The first was claimed by the start button,
    // and a count of 2 would mean that it had leaked through.
    EXPECT_EQ(beneath->began, 1);
    h->release(0);
    advance(3.0);
    EXPECT_EQ(screen(), SCENE_MAP);
    EXPECT_EQ(h->soundCount("click_btn.mp3"), 1);
}

TEST_F(Home, ATapBesideStartIsNotClaimed) {
    bootHome();
    gametest::CountingView* beneath = addViewBeneath();
    sprout::Node* start = part("start");
    sprout::Rect box = start->getBoundingBox();
    sprout::Vec2 beside =
        start->getParent()->convertToWorldSpace(sprout::Vec2(box.getMinX() - 20.f, box.getMidY()));
    h->tap(beside);
    EXPECT_EQ(beneath->began, 1);
    advance(2.0);
    EXPECT_EQ(screen(), SCENE_HOME);
    EXPECT_EQ(h->soundCount("click_btn.mp3"), 0);
}

TEST_F(Home, TheServiceButtonsAnswerTheirTaps) {
    bootHome();
    tapNode(first<RateUsView>(home)->getUINode()->getChildByName("common"));
    // The rating button passes its tap on to the Java side, while the support button opens a view
    // inside the game. Neither leaves the home screen.
    EXPECT_EQ(javaCount("onCommon"), 1u);
    tapNode(first<KeFuBtnView>(home)->getUINode()->getChildByName("kefu"));
    EXPECT_EQ(count<KeFuView>(uiLayer()), 1);
    EXPECT_EQ(screen(), SCENE_HOME);
}

// A node's bounding box in window points (the nodes here are not rotated at rest).
sprout::Rect worldBox(sprout::Node* node) {
    sprout::Rect box = node->getBoundingBox();
    sprout::Node* parent = node->getParent();
    // Two opposite corners are enough for an upright box, and taking the size from the converted
    // corners brings in any scale of the parents.
    sprout::Vec2 lo = parent->convertToWorldSpace(sprout::Vec2(box.getMinX(), box.getMinY()));
    sprout::Vec2 hi = parent->convertToWorldSpace(sprout::Vec2(box.getMaxX(), box.getMaxY()));
    return sprout::Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

TEST_F(Home, NoButtonCoversTheTitleOrAnotherButton) {
    // The shapes differ as well as the sizes: the first two are 4:3, 1280x800 is 1.6 to 1, and
    // 2340x1080 is about 2.17 to 1.
    const sprout::Size windows[] = {{1024, 768}, {2048, 1536}, {2340, 1080}, {1280, 800}};
    for (const sprout::Size& window : windows) {
        SCOPED_TRACE(testing::Message() << window.width << "x" << window.height);
        bootHome(window);
        auto* policy = first<YinSiZhengCeHengPingView>(home);
        ASSERT_NE(policy, nullptr);
        struct Part {
            const char* name;
            sprout::Node* node;
        };
        const Part parts[] = {
            {"title", part("title")},
            {"start", part("start")},
            {"support", first<KeFuBtnView>(home)->getUINode()->getChildByName("kefu")},
            {"policy", policy->getUINode()->getChildByName("yinsizhengce")->getChildByTag(2)},
            {"rate us", first<RateUsView>(home)->getUINode()->getChildByName("common")},
        };
        for (size_t i = 0; i < std::size(parts); ++i) {
            ASSERT_NE(parts[i].node, nullptr) << parts[i].name;
            // Starting j after i compares each pair once and never a part with itself, so five
            // parts give ten pairs.
            for (size_t j = i + 1; j < std::size(parts); ++j) {
                EXPECT_FALSE(worldBox(parts[i].node).intersectsRect(worldBox(parts[j].node)))
                    << parts[i].name << " and " << parts[j].name << " overlap";
            }
        }
        // The harness goes before the next window is booted, and bootHome() then points home at
        // the new view.
        h.reset();
    }
}

TEST_F(Home, ACutOutMovesNoneOfTheseButtons) {
    bootHome({2340, 1080}, 80.f);
    // With a safe left edge of 80, a button that made room for the cut-out would no longer sit at
    // the origin.
    EXPECT_EQ(first<RateUsView>(home)->getPosition(), sprout::Vec2(0, 0));
    EXPECT_EQ(first<KeFuBtnView>(home)->getPosition(), sprout::Vec2(0, 0));
    EXPECT_EQ(first<YinSiZhengCeHengPingView>(home)->getPosition(), sprout::Vec2(0, 0));
}

}  // namespace
