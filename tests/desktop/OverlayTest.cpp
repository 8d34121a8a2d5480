// The desktop Java side as the player sees it: the banner strip and its close button, the
// interstitial and splash overlays, drawn above the scene by a real renderer, and the touches
// that land on them kept from the game.
#include <SDL2/SDL.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "desktop/DesktopJavaSide.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaCallbacks.h"
#include "engine/platform/WindowHost.h"
#include "tests/support/RenderFixture.h"

using namespace sprout;
using desktop::JavaDesktopHost;
using desktop::JavaDesktopOverlay;
using namespace sprout::testing;
using Overlay = JavaDesktopOverlay;

namespace {

constexpr Color4B kGrey{200, 200, 200, 255};

class DesktopOverlay : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        renderer()->setClearColor(kGrey);
        JavaDesktopHost::Settings s;
        s.picturesDir = path("pictures");
        s.language = "2";
        java = std::make_unique<desktop::DesktopJavaSide>(s);
        java->showOn(renderer().get());
        JavaCallbacks::setHandler("ADBannerManager.onBannerClose", [this] { ++bannerCloses; });
        JavaCallbacks::setHandler("ADInterstialManager.onInterstitialCloseComplete",
                                  [this] { ++interstitialCloses; });
    }
    void TearDown() override {
        java.reset();
        JavaCallbacks::clear();
        RenderTest::TearDown();
    }
    const Size window{kSize, kSize};
    JavaDesktopHost& host() { return java->host(); }
    void tap(const Vec2& p) {
        if (java->overlay().claimsTouch(p, window)) java->overlay().claimedTouchEnded(p, window);
    }
    // A point of the close button away from its ×, and one of the strip away from its text.
    Vec2 closeButtonEdge() {
        Rect b = host().bannerCloseButtonRect(window);
        return {b.getMinX() + 2, b.getMidY()};
    }
    Vec2 stripCorner() { return {3, 3}; }
    Vec2 closeButtonCentre() {
        Rect b = host().bannerCloseButtonRect(window);
        return {b.getMidX(), b.getMidY()};
    }
    // Pixels in `r` (world points) that are not `colour`: text or a cross drawn on it.
    static int marks(const Image& img, const Rect& r, Color4B colour) {
        int n = 0;
        for (int y = static_cast<int>(r.getMinY()); y < static_cast<int>(r.getMaxY()); ++y)
            for (int x = static_cast<int>(r.getMinX()); x < static_cast<int>(r.getMaxX()); ++x)
                if (!near(at(img, static_cast<float>(x), static_cast<float>(y)), colour, 30)) ++n;
        return n;
    }

    std::unique_ptr<desktop::DesktopJavaSide> java;
    int bannerCloses = 0;
    int interstitialCloses = 0;
};

TEST_F(DesktopOverlay, BannerStripAppearsOnceLoadedAndItsCloseButtonClosesIt) {
    ASSERT_TRUE(JavaBridge::callStaticVoidMethod("showBanner"));
    frames(24);  // 0.4 s: not loaded yet
    EXPECT_TRUE(near(at(frame(), 3, 3), kGrey));

    frames(8);  // past 0.5 s: "banner loaded"
    Image img = frame();
    EXPECT_TRUE(near(at(img, 3, 3), Overlay::kBannerColor));
    EXPECT_TRUE(near(at(img, 100, 49), Overlay::kBannerColor));  // 50 points high
    EXPECT_TRUE(near(at(img, 100, 52), kGrey));
    EXPECT_TRUE(
        near(at(img, closeButtonEdge().x, closeButtonEdge().y), Overlay::kCloseButtonColor));
    EXPECT_TRUE(
        near(at(img, closeButtonCentre().x, closeButtonCentre().y), Overlay::kCloseCrossColor));
    // "Ad" in the middle of the strip.
    EXPECT_GT(marks(img, Rect(80, 10, 40, 30), Overlay::kBannerColor), 20);

    // A tap on the strip beside the button is the banner's, but leaves it up.
    tap({20, 25});
    EXPECT_TRUE(host().isBannerShown());
    tap(closeButtonCentre());
    EXPECT_EQ(bannerCloses, 1);
    img = frame();
    EXPECT_TRUE(near(at(img, 3, 3), kGrey));
    EXPECT_TRUE(near(at(img, closeButtonEdge().x, closeButtonEdge().y), kGrey));
    // Taps where the strip was are no longer the host's.
    EXPECT_FALSE(java->overlay().claimsTouch(closeButtonCentre(), window));
}

TEST_F(DesktopOverlay, HiddenBannerIsNotDrawn) {
    JavaBridge::callStaticVoidMethod("showBanner");
    frames(40);
    JavaBridge::callStaticVoidMethod("hideBanner");
    EXPECT_TRUE(near(at(frame(), 3, 3), kGrey));
    EXPECT_FALSE(java->overlay().claimsTouch({3, 3}, window));
}

TEST_F(DesktopOverlay, OverlaysCoverTheWindowAndCloseOnATapOrAfterThreeSeconds) {
    struct {
        const char* method;
        Color4B panel;
        int closeCallbacks;
    } cases[] = {{"showInterstitial", Overlay::kInterstitialPanelColor, 1},
                 {"showSplash", Overlay::kSplashPanelColor, 0}};
    const Rect panel = Overlay::overlayPanelRect(window);
    const Color4B dimmed{67, 67, 67, 255};  // the grey under black at 170 / 255
    for (auto& c : cases) {
        SCOPED_TRACE(c.method);
        for (bool byTap : {true, false}) {
            interstitialCloses = 0;
            ASSERT_TRUE(JavaBridge::callStaticVoidMethod(c.method));
            Image img = frame();
            EXPECT_TRUE(near(at(img, 2, 2), dimmed, 6));
            EXPECT_TRUE(near(at(img, kSize - 2, kSize - 2), dimmed, 6));
            EXPECT_TRUE(near(at(img, panel.getMinX() + 2, panel.getMinY() + 2), c.panel));
            // The title and "tap to close" on the panel.
            EXPECT_GT(marks(img, panel, c.panel), 50);
            // Every touch is the overlay's while it is up.
            EXPECT_TRUE(java->overlay().claimsTouch({150, 150}, window));
            if (byTap) {
                tap({150, 150});
            } else {
                frames(170);
                EXPECT_NE(host().overlay(), JavaDesktopHost::Overlay::None);
                frames(12);  // past 3 s
            }
            EXPECT_EQ(host().overlay(), JavaDesktopHost::Overlay::None);
            EXPECT_EQ(interstitialCloses, c.closeCallbacks);
            EXPECT_TRUE(near(at(frame(), 2, 2), kGrey));
            EXPECT_FALSE(java->overlay().claimsTouch({150, 150}, window));
        }
    }
}

TEST_F(DesktopOverlay, OverlayIsDrawnAboveTheBanner) {
    JavaBridge::callStaticVoidMethod("showBanner");
    frames(40);
    JavaBridge::callStaticVoidMethod("showSplash");
    Image img = frame();
    EXPECT_FALSE(near(at(img, 3, 3), Overlay::kBannerColor));
    // The first tap closes the overlay only; the banner stays.
    tap(closeButtonCentre());
    EXPECT_EQ(bannerCloses, 0);
    EXPECT_TRUE(near(at(frame(), 3, 3), Overlay::kBannerColor));
}

TEST_F(DesktopOverlay, NothingIsDrawnOnceTheJavaSideIsGone) {
    JavaBridge::callStaticVoidMethod("showBanner");
    frames(40);
    java.reset();
    EXPECT_EQ(JavaBridge::getBackend(), nullptr);
    EXPECT_TRUE(near(at(frame(), 3, 3), kGrey));
}

// Touches through the window host: the ones on the Java side's views never reach the game.
class DesktopOverlayWindow : public DesktopOverlay {
  protected:
    void SetUp() override {
        DesktopOverlay::SetUp();
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this](Touch* t, Event*) {
            game.push_back("began " + std::to_string(t->getId()));
            return true;
        };
        l->onTouchEnded = [this](Touch* t, Event*) {
            game.push_back("ended " + std::to_string(t->getId()));
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(l, 1);
        WindowHost::Options o;
        o.windowSize = window;
        windowHost = std::make_unique<WindowHost>(o);
        java->showOn(*windowHost);
        java->showOn(renderer().get());  // the window never opens here: draw with the test's
    }
    void TearDown() override {
        windowHost.reset();
        DesktopOverlay::TearDown();
    }
    // Mouse press and release at a world point (the window's y runs down).
    void click(const Vec2& p) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(p.x);
            e.button.y = static_cast<int>(kSize - p.y);
            windowHost->handleEvent(e);
        }
    }
    void touch(Uint32 type, SDL_FingerID id, const Vec2& p) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = p.x / kSize;
        e.tfinger.y = 1.f - p.y / kSize;
        windowHost->handleEvent(e);
    }
    std::vector<std::string> game;
    std::unique_ptr<WindowHost> windowHost;
};

TEST_F(DesktopOverlayWindow, CloseButtonClickClosesTheBannerAndNeverReachesTheGame) {
    JavaBridge::callStaticVoidMethod("showBanner");
    frames(40);
    click(closeButtonCentre());
    EXPECT_EQ(bannerCloses, 1);
    EXPECT_TRUE(game.empty());
    click(closeButtonCentre());  // the strip has gone: the game's again
    EXPECT_EQ(game, (std::vector<std::string>{"began 0", "ended 0"}));
    EXPECT_EQ(bannerCloses, 1);
}

TEST_F(DesktopOverlayWindow, OverlayTakesMouseAndFingersWhileUpAndTheGameGetsTheRest) {
    JavaBridge::callStaticVoidMethod("showInterstitial");
    touch(SDL_FINGERDOWN, 7, {100, 100});
    touch(SDL_FINGERMOTION, 7, {110, 100});
    EXPECT_NE(host().overlay(), JavaDesktopHost::Overlay::None);  // closes on the release
    touch(SDL_FINGERUP, 7, {110, 100});
    EXPECT_EQ(host().overlay(), JavaDesktopHost::Overlay::None);
    EXPECT_EQ(interstitialCloses, 1);
    EXPECT_TRUE(game.empty());
    // A finger down before the overlay came stays the game's to its end.
    touch(SDL_FINGERDOWN, 8, {100, 100});
    JavaBridge::callStaticVoidMethod("showSplash");
    touch(SDL_FINGERUP, 8, {100, 100});
    click({100, 100});
    EXPECT_EQ(host().overlay(), JavaDesktopHost::Overlay::None);
    EXPECT_EQ(game, (std::vector<std::string>{"began 1", "ended 1"}));
}

}  // namespace
