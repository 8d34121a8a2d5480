// The show screen's "you may also like" pop-up: it pauses the screen it covers, fills its slots
// from the popular list, opens an app's record, and keeps the banner away while it or another
// cross-promotion view is open.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/framework/OrvoData.h"
#include "game/scenes/dressup/ShowView.h"
#include "game/services/AppManager.h"
#include "game/services/AppView.h"
#include "game/services/CaiNiXiHuanView.h"
#include "game/services/TuiChuView.h"
#include "tests/support/GameTest.h"
#include "tools/standin/StandinServer.h"

namespace {

using gametest::BootOptions;

class SuggestionsPopup : public gametest::GameTest {
  protected:
    CaiNiXiHuanView* popup() {
        return dynamic_cast<CaiNiXiHuanView*>(uiLayer()->getChildByName("cai_view"));
    }
    ShowView* show() { return first<ShowView>(mainLayer()); }
    sprout::Node* panelPart(const char* name) {
        return popup()->getUINode()->getChildByName("bg")->getChildByName(name);
    }
    sprout::Node* spinner() { return panelPart("kuang_root")->getChildByName("app_loading"); }
    std::vector<sprout::Node*> shownSlots() {
        std::vector<sprout::Node*> out;
        for (sprout::Node* slot : popup()->getSlots())
            if (shown(slot)) out.push_back(slot);
        return out;
    }
    void bootOnline(const std::string& variant = "") {
        BootOptions options;
        options.standin = true;
        options.standinVariant = variant;
        boot(options);
        ASSERT_TRUE(h->waitUntil(
            [] {
                AppManager* apps = AppManager::getInstance();
                if (!apps->isAllLoaded()) return false;
                for (const APP_TYPE& a : apps->getList(AppManager::kPopular))
                    if (!a.hasPicture() && !a.iconGivenUp) return false;
                return true;
            },
            60));
    }
    // The show screen, with the pop-up open and standing (it came after 1.3 s and slid in).
    void openOnShow() {
        advance(3.5);
        goTo(SCENE_SHOW);
        ASSERT_TRUE(h->waitUntil([&] { return popup() && popup()->isReady(); }, 3));
    }
    // Paused: the node and everything under it.
    static bool allPaused(sprout::Node* node, bool paused) {
        if (node->isPaused() != paused) return false;
        for (sprout::Node* child : node->getChildren())
            if (!allPaused(child, paused)) return false;
        return true;
    }
};

TEST_F(SuggestionsPopup, OfflineItPausesTheShowScreenSpinsAndCloseResumesIt) {
    boot();
    openOnShow();
    ShowView* view = show();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(allPaused(view, true));
    // Offline: every slot hidden, one spinner where the first app goes.
    EXPECT_TRUE(shownSlots().empty());
    ASSERT_NE(spinner(), nullptr);
    EXPECT_TRUE(shown(spinner()));
    EXPECT_EQ(spinner()->getOpacity(), CaiNiXiHuanView::kSpinnerOpacity);
    // Modal: a tap on a baby reaches neither the baby nor the screen.
    sprout::Node* boy = view->getBaby("nan");
    const float scaleX = boy->getScaleX();
    h->tap(centre(boy));
    EXPECT_FLOAT_EQ(boy->getScaleX(), scaleX);
    // Close works without a catalogue; a second tap during the slide-out does nothing more.
    tapNode(panelPart("btn_close"));
    EXPECT_TRUE(popup()->getIsClose());
    EXPECT_TRUE(allPaused(view, false));
    tapNode(panelPart("btn_close"));
    advance(CaiNiXiHuanView::kSlideSeconds + 0.1);
    EXPECT_EQ(popup(), nullptr);
    tapNode(boy);
    EXPECT_FLOAT_EQ(boy->getScaleX(), -scaleX);
}

TEST_F(SuggestionsPopup, TouchesCountOnlyOnceItHasSlidIn) {
    boot();
    advance(3.5);
    screens()->changeScene(SCENE_SHOW, true);
    ASSERT_TRUE(h->waitUntil([&] { return popup() != nullptr; }, 5));
    EXPECT_FALSE(popup()->isReady());
    tapNode(panelPart("btn_close"));
    EXPECT_FALSE(popup()->getIsClose());
    advance(CaiNiXiHuanView::kSlideSeconds);
    EXPECT_TRUE(popup()->isReady());
    tapNode(panelPart("btn_close"));
    EXPECT_TRUE(popup()->getIsClose());
}

TEST_F(SuggestionsPopup, CloseResumesTheCurrentViewEvenWhenThePausedOneIsGone) {
    boot();
    openOnShow();
    // The paused show screen goes; another view is the screen's now, itself paused.
    mainLayer()->removeAllChildren();
    gametest::CountingView* now = addScreenStandIn();
    CaiNiXiHuanView::game_pause(now);
    tapNode(panelPart("btn_close"));
    EXPECT_FALSE(now->isPaused());
    advance(CaiNiXiHuanView::kSlideSeconds + 0.1);
    EXPECT_EQ(popup(), nullptr);
    // And with no screen view at all, close still works.
    mainLayer()->removeAllChildren();
    CaiNiXiHuanView* lone = CaiNiXiHuanView::create();
    uiLayer()->addChild(lone);
    advance(CaiNiXiHuanView::kSlideSeconds + 0.1);
    tapNode(panelPart("btn_close"));
    advance(CaiNiXiHuanView::kSlideSeconds + 0.1);
    EXPECT_EQ(popup(), nullptr);
}

struct FillCase {
    const char* variant;
    size_t shown;  // slots with an app
};

TEST_F(SuggestionsPopup, SlotsShowDifferentPopularAppsAndATapOpensThatRecord) {
    // The default lists fill every slot; "self" holds one app besides this app itself (never
    // offered); "empty-apps" none, and the spinner goes as nothing waits.
    const FillCase cases[] = {{"", 4}, {"self", 1}, {"empty-apps", 0}};
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.variant);
        bootOnline(c.variant);
        openOnShow();
        const std::vector<sprout::Node*> slots = shownSlots();
        ASSERT_EQ(slots.size(), c.shown);
        EXPECT_EQ(spinner(), nullptr);
        std::set<std::string> names;
        for (sprout::Node* slot : slots) {
            const APP_TYPE* app = popup()->getSlotApp(slot);
            ASSERT_NE(app, nullptr);
            EXPECT_EQ(slot->getName(), app->app_name);
            EXPECT_NE(AppManager::packageName(app->app_link), AppManager::ownPackageName());
            EXPECT_NE(AppManager::getInstance()->findBySerial(AppManager::kPopular, app->serial),
                      nullptr);
            names.insert(app->app_name);
        }
        EXPECT_EQ(names.size(), slots.size());
        if (!slots.empty()) {
            const std::string link = popup()->getSlotApp(slots.back())->app_link;
            java()->clearCalls();
            tapNode(slots.back());
            ASSERT_EQ(javaCount("onApp") + javaCount("onDownApp"), 1u);
            EXPECT_EQ(java()->calls().back().argument.value_or(""), link);
            EXPECT_FALSE(popup()->getIsClose());  // the pop-up stays
        }
        h.reset();
    }
}

TEST_F(SuggestionsPopup, OpenedBeforeTheCatalogueItFillsWhenTheListsArrive) {
    BootOptions options;
    options.standin = true;
    options.standinFaults = {{"/port/api/appList", "status500"}};
    boot(options);
    openOnShow();
    EXPECT_TRUE(shownSlots().empty());
    EXPECT_NE(spinner(), nullptr);
    h->standin()->clearFaults();
    ASSERT_TRUE(
        h->waitUntil([&] { return shownSlots().size() == popup()->getSlots().size(); }, 120));
    EXPECT_EQ(spinner(), nullptr);
    EXPECT_TRUE(allPaused(show(), true));  // still covering the paused screen
}

TEST_F(SuggestionsPopup, ATapOpensTheSlotsOwnRecordWhenTwoAppsShareAName) {
    bootOnline("same-names");
    openOnShow();
    const std::vector<sprout::Node*> slots = shownSlots();
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0]->getName(), slots[1]->getName());
    std::set<std::string> links;
    for (sprout::Node* slot : slots) {
        java()->clearCalls();
        tapNode(slot);
        ASSERT_FALSE(java()->calls().empty());
        const std::string link = java()->calls().back().argument.value_or("");
        EXPECT_EQ(link, popup()->getSlotApp(slot)->app_link);
        links.insert(link);
    }
    EXPECT_EQ(links.size(), 2u);
}

TEST_F(SuggestionsPopup, MoreGamesOpensThePageAndThePopUpStays) {
    boot();
    openOnShow();
    tapNode(panelPart("btn_more"));
    EXPECT_EQ(count<AppView>(scene()), 1);
    EXPECT_FALSE(popup()->getIsClose());
}

struct StackCase {
    bool page;        // the other view: the more-games page, or the exit dialog
    bool popupFirst;  // which one closes first
};

TEST_F(SuggestionsPopup, TheBannerStaysAwayWhileAnotherCrossPromotionViewStands) {
    // Closed in either order, the banner comes back only with the last one.
    const StackCase cases[] = {{false, true}, {false, false}, {true, true}, {true, false}};
    for (const StackCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.page ? "page" : "exit dialog")
                                        << (c.popupFirst ? ", pop-up closed first" : ""));
        boot();
        h->javaSend("onBannerSuccess");
        openOnShow();
        EXPECT_FALSE(OrvoData::getInstance()->getBannerVisible());
        std::function<void()> closeOther;
        if (c.page) {
            tapNode(panelPart("btn_more"));
            advance(AppView::kSlideSeconds + 0.1);
            AppView* page = first<AppView>(scene());
            ASSERT_NE(page, nullptr);
            closeOther = [page] { page->close(); };
        } else {
            h->keyBack();
            advance(TuiChuView::kSlideSeconds + 0.1);
            auto* dialog = dynamic_cast<TuiChuView*>(scene()->getChildByName("tuichu_view"));
            ASSERT_NE(dialog, nullptr);
            closeOther = [dialog] { dialog->close(); };
        }
        const size_t shows = javaCount("showBanner");
        if (c.popupFirst) {
            popup()->close();
        } else {
            closeOther();
        }
        advance(1.5);
        EXPECT_EQ(javaCount("showBanner"), shows);
        EXPECT_FALSE(OrvoData::getInstance()->getBannerVisible());
        if (c.popupFirst) {
            closeOther();
        } else {
            popup()->close();
        }
        advance(1.5);
        EXPECT_EQ(javaCount("showBanner"), shows + 1);
        EXPECT_TRUE(OrvoData::getInstance()->getBannerVisible());
        h.reset();
    }
}

}  // namespace
