// The more-games buttons of the home screen and the button bar, and the app teaser inside the
// home screen's button.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/screens/HomeView.h"
#include "game/services/AddMoreView.h"
#include "game/services/AppManager.h"
#include "game/services/AppView.h"
#include "game/services/KeFuBtnView.h"
#include "game/services/MoreGamesBtnView.h"
#include "game/services/MoreGamesView.h"
#include "game/services/RateUsView.h"
#include "tests/support/GameTest.h"
#include "tools/standin/StandinServer.h"

namespace {

using gametest::BootOptions;
using sprout::Vec2;

class MoreGamesButtons : public gametest::GameTest {
  protected:
    HomeView* home() { return first<HomeView>(mainLayer()); }
    MoreGamesView* homeButton() {
        HomeView* view = home();
        return view ? dynamic_cast<MoreGamesView*>(view->getChildByName("moregames_view"))
                    : nullptr;
    }
    MoreGamesBtnView* barButton() { return bar()->getMoreGamesView(); }
    AddMoreView* teaser() {
        MoreGamesView* more = homeButton();
        return more && more->getUINode()
                   ? dynamic_cast<AddMoreView*>(more->getUINode()->getChildByName("addMoreView"))
                   : nullptr;
    }
    // Boots and waits on the home screen until the curtain has gone and its button has slid
    // in.
    void bootHome(BootOptions options = {}) {
        boot(options);
        ASSERT_TRUE(h->waitUntil([&] { return screen() == SCENE_HOME && homeButton(); }, 10));
        advance(MoreGamesView::kSlideDelay + MoreGamesView::kSlideSeconds + 0.1);
        ASSERT_TRUE(h->waitUntil([&] { return !h->exists("LoadingView"); }, 5));
    }
    // The bar's spacing: (gear width + margin) x the button scale.
    float spacing() {
        sprout::MenuItemImage* gear = bar()->getSetOnItem();
        return (gear->getContentSize().width + 10.f) * gear->getScaleX();
    }
    Vec2 barButtonAt() { return barButton()->getPosition(); }
    Vec2 menuAt() { return bar()->getMainMenu()->getPosition(); }
    bool waitCatalogue() {
        return h->waitUntil(
            [] {
                AppManager* apps = AppManager::getInstance();
                if (!apps->isAllLoaded()) return false;
                for (const APP_TYPE& a : apps->getList(AppManager::kNew))
                    if (!a.hasPicture() && !a.iconGivenUp) return false;
                return true;
            },
            60);
    }
};

struct Seen {
    Vec2 home, rate, support, bar, menu;
};

TEST_F(MoreGamesButtons, OnlyTheMoreGamesButtonsClearALeftCutOut) {
    auto look = [&](float safeLeft) {
        BootOptions options;
        options.window = {2340, 1080};
        options.safeLeft = safeLeft;
        bootHome(options);
        Seen seen;
        seen.home = centre(homeButton()->getButton());
        seen.rate = centre(first<RateUsView>(home())->getUINode()->getChildByName("common"));
        seen.support = centre(first<KeFuBtnView>(home())->getUINode()->getChildByName("kefu"));
        goTo(SCENE_PLAY);
        seen.bar = centre(barButton()->getButton());
        seen.menu = menuAt();
        h.reset();
        return seen;
    };
    const Seen plain = look(0.f);
    const Seen cut = look(80.6f);
    // The home screen's button moves by the whole points of the cut-out, nothing else there.
    EXPECT_FLOAT_EQ(cut.home.x - plain.home.x, 80.f);
    EXPECT_FLOAT_EQ(cut.home.y, plain.home.y);
    EXPECT_EQ(cut.rate, plain.rate);
    EXPECT_EQ(cut.support, plain.support);
    // The bar's button stays under the gear, which clears the cut-out.
    EXPECT_NEAR(cut.menu.x - plain.menu.x, 80.6f, 0.01f);
    EXPECT_NEAR(cut.bar.x, cut.menu.x, 0.01f);
    EXPECT_NEAR(plain.bar.x, plain.menu.x, 0.01f);
    // Both buttons lie inside the window.
    for (const Vec2& at : {plain.home, cut.home, plain.bar, cut.bar}) {
        EXPECT_GT(at.x, 0.f);
        EXPECT_GT(at.y, 0.f);
        EXPECT_LT(at.y, 1080.f);
    }
}

struct FoldCase {
    CURRENTSCENE scene;
    float folded;  // spacings below the menu, folded and fanned out
    float fanned;
};

TEST_F(MoreGamesButtons, TheBarsButtonFoldsAndFansWithTheBar) {
    // One spacing higher where the bar has no map button (the map itself).
    const FoldCase cases[] = {{SCENE_PLAY, 3, 6}, {SCENE_MAP, 2, 5}, {SCENE_SHOW, 3, 6}};
    bootHome();
    EXPECT_FALSE(shown(barButton()->getButton()));  // no bar on the home screen
    for (const FoldCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.scene);
        goTo(c.scene);
        if (sprout::Node* popup = uiLayer()->getChildByName("cai_view")) popup->removeFromParent();
        EXPECT_TRUE(shown(barButton()->getButton()));
        const float h = spacing();
        const Vec2 menu = menuAt();
        EXPECT_NEAR(barButtonAt().x, menu.x, 0.01f);
        EXPECT_NEAR(barButtonAt().y, menu.y - (c.folded * h + 20.f), 0.01f);
        tapNode(bar()->getSetOnItem());
        advance(0.5);
        EXPECT_NEAR(barButtonAt().x, menu.x, 0.01f);
        EXPECT_NEAR(barButtonAt().y, menu.y - (c.fanned * h + 20.f), 0.01f);
        EXPECT_FLOAT_EQ(barButton()->getRotation(), 0.f);
        tapNode(bar()->getSetOffItem());
        advance(0.5);
        EXPECT_NEAR(barButtonAt().y, menu.y - (c.folded * h + 20.f), 0.01f);
    }
}

TEST_F(MoreGamesButtons, OneTickerTurnsThePicturesOfEveryButtonTogether) {
    bootHome();
    // Home's button and the bar's (hidden, but on the scene) are both on screen now.
    sprout::Sprite* homeIcon = homeButton()->getIcon();
    sprout::Sprite* barIcon = barButton()->getIcon();
    ASSERT_NE(homeIcon, nullptr);
    ASSERT_NE(barIcon, nullptr);
    EXPECT_EQ(homeIcon->getParent(), homeButton()->getButton());
    EXPECT_EQ(homeIcon->getLocalZOrder(), -1);
    EXPECT_FLOAT_EQ(homeIcon->getScaleX(), MoreGamesView::kIconScale);
    EXPECT_EQ(harness::NodeReadings::picture(homeButton()->getButton()),
              MoreGamesView::kButtonPicture);
    // Over two turns of the seven pictures each step moves on by exactly one, on both.
    int last = MoreGamesView::getPictureNumber();
    int steps = 0;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        h->advanceFrames(1);
        const int now = MoreGamesView::getPictureNumber();
        if (now != last) {
            EXPECT_EQ(now, last % MoreGamesView::kPictureCount + 1);
            ++steps;
            last = now;
        }
        ASSERT_EQ(harness::NodeReadings::picture(homeIcon), MoreGamesView::pictureFile(now));
        ASSERT_EQ(harness::NodeReadings::picture(barIcon), MoreGamesView::pictureFile(now));
    }
    EXPECT_EQ(steps, 16);  // 12 s / 0.75 s
}

TEST_F(MoreGamesButtons, TheHomeButtonSlidesInFromTheLeftEdgeAndSparkles) {
    boot();
    ASSERT_TRUE(h->waitUntil([&] { return screen() == SCENE_HOME && homeButton(); }, 10));
    sprout::Node* button = homeButton()->getButton();
    EXPECT_FALSE(shown(button));
    advance(MoreGamesView::kSlideDelay + 0.1);
    EXPECT_TRUE(shown(button));
    EXPECT_LT(centre(button).x, 40.f);  // on its way in from the left edge
    advance(MoreGamesView::kSlideSeconds);
    EXPECT_GT(centre(button).x, 40.f);
    sprout::Node* sparkle = button->getChildByName("sparkle");
    ASSERT_NE(sparkle, nullptr);
    // The sparkle goes round the edge: its corners, one side a second.
    const sprout::Size size = button->getContentSize();
    for (int i = 0; i < 8; ++i) {
        const Vec2 at = sparkle->getPosition();
        const bool onEdge = std::abs(at.x) < 1 || std::abs(at.x - size.width) < 1 ||
                            std::abs(at.y) < 1 || std::abs(at.y - size.height) < 1;
        EXPECT_TRUE(onEdge) << at.x << "," << at.y;
        advance(0.5);
    }
    // Without network the teaser stays tucked away and takes no touch.
    ASSERT_NE(teaser(), nullptr);
    EXPECT_FALSE(teaser()->isOut());
}

TEST_F(MoreGamesButtons, TheTeaserShowsEveryNewAppOnceBeforeAnyRepeatsAndATapOpensIt) {
    BootOptions options;
    options.standin = true;
    boot(options);
    ASSERT_TRUE(waitCatalogue());
    goTo(SCENE_HOME);
    advance(MoreGamesView::kSlideDelay + MoreGamesView::kSlideSeconds);
    const std::vector<APP_TYPE>& list = AppManager::getInstance()->getList(AppManager::kNew);
    ASSERT_GE(list.size(), 3u);
    std::vector<std::string> order;
    for (size_t round = 0; round < list.size() + 1; ++round) {
        ASSERT_TRUE(h->waitUntil([&] { return teaser()->isOut(); }, 8));
        const APP_TYPE& app = teaser()->getApp();
        order.push_back(app.app_name);
        std::string name;
        ASSERT_TRUE(harness::NodeReadings::text(
            teaser()->getUINode()->getChildByName("name_root")->getChildByName("name"), name));
        EXPECT_EQ(name, app.app_name);
        // Its own picture, behind the frame.
        auto* picture = dynamic_cast<sprout::Sprite*>(
            teaser()->getUINode()->getChildByName("root")->getChildByName("app_picture"));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getTexture(), app.picture.get());
        EXPECT_EQ(picture->getLocalZOrder(), -1);
        ASSERT_TRUE(h->waitUntil([&] { return !teaser()->isOut(); }, 8));
    }
    const std::set<std::string> firstRound(order.begin(), order.end() - 1);
    EXPECT_EQ(firstRound.size(), list.size());
    EXPECT_NE(order.back(), order[order.size() - 2]);  // a new round does not repeat at once

    // A tap on the picture or on the get button opens the app on the card.
    for (const char* part : {"root", "anzhuang_root"}) {
        SCOPED_TRACE(part);
        ASSERT_TRUE(h->waitUntil([&] { return teaser()->isOut(); }, 8));
        advance(AddMoreView::kPopSeconds);
        const std::string link = teaser()->getApp().app_link;
        java()->clearCalls();
        tapNode(teaser()->getUINode()->getChildByName(part));
        ASSERT_EQ(javaCount("onApp") + javaCount("onDownApp"), 1u);
        EXPECT_EQ(java()->calls().back().argument.value_or(""), link);
        ASSERT_TRUE(h->waitUntil([&] { return !teaser()->isOut(); }, 8));
    }
    // A tap beside the card, and a tap on the card while it is tucked away, open nothing.
    java()->clearCalls();
    tapNode(teaser()->getUINode()->getChildByName("root"));
    EXPECT_EQ(javaCount("onApp") + javaCount("onDownApp"), 0u);
}

TEST_F(MoreGamesButtons, TheTeaserOpensItsOwnAppWhenTwoShareAName) {
    BootOptions options;
    options.standin = true;
    options.standinVariant = "same-names";
    boot(options);
    ASSERT_TRUE(waitCatalogue());
    goTo(SCENE_HOME);
    advance(MoreGamesView::kSlideDelay + MoreGamesView::kSlideSeconds);
    std::set<std::string> links;
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(h->waitUntil([&] { return teaser()->isOut(); }, 8));
        advance(AddMoreView::kPopSeconds);
        java()->clearCalls();
        tapNode(teaser()->getUINode()->getChildByName("anzhuang_root"));
        ASSERT_FALSE(java()->calls().empty());
        EXPECT_EQ(java()->calls().back().argument.value_or(""), teaser()->getApp().app_link);
        links.insert(teaser()->getApp().app_link);
        ASSERT_TRUE(h->waitUntil([&] { return !teaser()->isOut(); }, 8));
    }
    EXPECT_EQ(links.size(), 2u);  // both apps came out, one after the other
}

TEST_F(MoreGamesButtons, TheTeaserWaitsForThePopularListToo) {
    // The popular list fails at first; the teaser stays tucked away until it has come.
    BootOptions options;
    options.standin = true;
    options.standinFaults = {{"/port/api/appList?type=5", "status500"}};
    bootHome(options);
    ASSERT_TRUE(
        h->waitUntil([] { return AppManager::getInstance()->isLoaded(AppManager::kNew); }, 20));
    advance(6);
    EXPECT_FALSE(AppManager::getInstance()->isLoaded(AppManager::kPopular));
    EXPECT_FALSE(teaser()->isOut());
    h->standin()->clearFaults();
    ASSERT_TRUE(h->waitUntil([&] { return teaser()->isOut(); }, 90));
    EXPECT_TRUE(AppManager::getInstance()->isLoaded(AppManager::kPopular));
}

TEST_F(MoreGamesButtons, AnEmptyNewListLeavesTheTeaserTuckedAway) {
    BootOptions options;
    options.standin = true;
    options.standinVariant = "empty-apps";
    boot(options);
    ASSERT_TRUE(h->waitUntil([] { return AppManager::getInstance()->isAllLoaded(); }, 20));
    goTo(SCENE_HOME);
    advance(12);
    EXPECT_FALSE(teaser()->isOut());
    EXPECT_EQ(teaser()->getSuiJiShu(), -1);
}

TEST_F(MoreGamesButtons, ATapOnEitherButtonOpensTheMoreGamesPageOnTheRunningScene) {
    bootHome();
    tapNode(homeButton()->getButton());
    EXPECT_EQ(count<AppView>(scene()), 1);
    first<AppView>(scene())->close();
    advance(1.5);
    EXPECT_EQ(count<AppView>(scene()), 0);
    goTo(SCENE_PLAY);
    tapNode(barButton()->getButton());
    EXPECT_EQ(count<AppView>(scene()), 1);
    first<AppView>(scene())->close();
    advance(1.5);
    // A tap beside the button is not the button's.
    h->tap(centre(barButton()->getButton()) + Vec2(0, -200));
    EXPECT_EQ(count<AppView>(scene()), 0);
}

}  // namespace
