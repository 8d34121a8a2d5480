// The more-games page: its rows, badges, scrolling, taps and closing, with and without a
// catalogue, over and under the exit dialog.
#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/ScrollView.h"
#include "game/framework/OrvoData.h"
#include "game/services/AppManager.h"
#include "game/services/AppView.h"
#include "game/services/TuiChuView.h"
#include "tests/support/GameTest.h"

namespace {

using gametest::BootOptions;

class MoreGamesPage : public gametest::GameTest {
  protected:
    static AppManager* apps() { return AppManager::getInstance(); }
    // The page standing on top (the last one added).
    AppView* page() {
        // Later children overwrite earlier ones, so with two pages stacked the result is the
        // newer; null if none is open.
        AppView* top = nullptr;
        for (sprout::Node* child : scene()->getChildren())
            if (child->getName() == "app_view") top = dynamic_cast<AppView*>(child);
        return top;
    }
    int pages() { return count<AppView>(scene()); }
    TuiChuView* dialog() {
        return dynamic_cast<TuiChuView*>(scene()->getChildByName("tuichu_view"));
    }
    // Gives null if any link of the chain from page to "gundong" to the part is absent, so callers
    // may ask while no page is open.
    sprout::Node* pagePart(const std::string& name) {
        sprout::Node* ui = page() ? page()->getUINode() : nullptr;
        sprout::Node* gundong = ui ? ui->getChildByName("gundong") : nullptr;
        return gundong ? gundong->getChildByName(name) : nullptr;
    }
    // Slots of the new list are tagged from 0, the same index as the record they show.
    sprout::Node* newSlot(int k) {
        sprout::Node* xin = pagePart("xin");
        return xin ? xin->getChildByTag(k) : nullptr;
    }
    // Two levels share the name "gengduo": the section, whose children are tagged by row, and
    // inside each of those the node that holds the slots.
    sprout::Node* popularRow(int row) {
        sprout::Node* gengduo = pagePart("gengduo");
        sprout::Node* layout = gengduo ? gengduo->getChildByTag(row) : nullptr;
        return layout ? layout->getChildByName("gengduo") : nullptr;
    }
    // Splits a list index into row and slot. With six slots to a row, index 7 gives row 1, slot 1.
    sprout::Node* popularSlot(int index) {
        sprout::Node* row = popularRow(index / AppView::kRowSlots);
        return row ? row->getChildByTag(index % AppView::kRowSlots) : nullptr;
    }
    static bool hasBadge(sprout::Node* slot) {
        return slot && slot->getChildByName("more_new") != nullptr;
    }
    // A list that is loaded but empty counts as settled, which lets the "empty-apps" boot finish;
    // an icon that neither arrives nor is given up keeps it unsettled.
    static bool settled(AppManager::List list) {
        if (!apps()->isLoaded(list)) return false;
        for (const APP_TYPE& a : apps()->getList(list))
            if (!a.hasPicture() && !a.iconGivenUp) return false;
        return true;
    }
    void bootOnline(const std::string& variant = "", BootOptions options = {}) {
        options.standin = true;
        options.standinVariant = variant;
        boot(options);
        ASSERT_TRUE(h->waitUntil(
            [] { return settled(AppManager::kNew) && settled(AppManager::kPopular); }, 60));
    }
    // Opens a page and lets it slide in and fill.
    void openPage(double seconds = 2.0) {
        ASSERT_NE(AppView::open(), nullptr);
        advance(seconds);
    }
    // Needs a page that has finished sliding in, as an earlier tap is ignored. The extra second
    // covers the squash and the slide-out, after which the page has left the scene.
    void closePage() {
        tapNode(page()->getCloseButton());
        advance(1.0);
    }
    // Drags the page up from near the bottom of the window, then lets it settle.
    void scrollUp(float by) {
        // World y grows upwards, so a drag from 150 to 150 + by pushes the content up and brings
        // lower rows into view.
        const sprout::Vec2 from(512.f, 150.f);
        h->drag(from, sprout::Vec2(512.f, 150.f + by), 0.5, 20);
        advance(1.5);
    }
    std::string lastJavaMethod() {
        return java()->calls().empty() ? std::string() : java()->calls().back().method;
    }
};

TEST_F(MoreGamesPage, FromTheExitDialogItShowsTheNewListInOrderAndATapOpensThatAppsStorePage) {
    bootOnline();
    h->keyBack();
    advance(0.7);
    ASSERT_NE(dialog(), nullptr);
    tapNode(dialog()->getUINode()->getChildByName("more_apps"));
    ASSERT_EQ(pages(), 1);
    EXPECT_FALSE(page()->isReady());
    advance(2.0);
    EXPECT_TRUE(page()->isReady());
    ASSERT_NE(page()->getScrollView(), nullptr);
    EXPECT_EQ(page()->getScrollView()->getName(), "scroll_view");

    // Slot k shows record k of the new list; the slots beyond the eight apps stay hidden.
    const std::vector<APP_TYPE>& news = apps()->getList(AppManager::kNew);
    ASSERT_EQ(news.size(), 8u);
    // The page has twelve new slots whatever the length of the list, so with eight apps k = 8 to
    // 11 must exist yet stay hidden.
    for (int k = 0; k < 12; ++k) {
        sprout::Node* slot = newSlot(k);
        ASSERT_NE(slot, nullptr) << k;
        if (k < 8) {
            EXPECT_TRUE(shown(slot)) << k;
            EXPECT_EQ(slot->getName(), news[k].app_name);
        } else {
            EXPECT_FALSE(shown(slot)) << k;
        }
    }
    // Eighteen popular apps: three full rows, in list order.
    EXPECT_EQ(page()->getRowCount(), 3);
    EXPECT_EQ(page()->getBuiltRowCount(), 3);
    const std::vector<APP_TYPE>& popular = apps()->getList(AppManager::kPopular);
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(popularSlot(i)->getName(), popular[i].app_name) << i;

    // A recommended app (while this app recommends itself) downloads directly; the others
    // open their store page. Each tap opens the link of the slot's own record.
    struct Case {
        int slot;
        const char* method;
    };
    for (const Case& c :
         {Case{0, "onDownApp"}, Case{1, "onApp"}, Case{3, "onDownApp"}, Case{7, "onApp"}}) {
        java()->clearCalls();
        tapNode(newSlot(c.slot));
        ASSERT_FALSE(java()->calls().empty()) << c.slot;
        EXPECT_EQ(lastJavaMethod(), c.method) << c.slot;
        EXPECT_EQ(java()->calls().back().argument.value_or(""), news[c.slot].app_link);
    }
    // A popular app further down, once scrolled into view.
    scrollUp(500);
    sprout::Node* slot = popularSlot(7);
    ASSERT_TRUE(shown(slot));
    // The tap goes to the slot's centre, which must therefore lie above the window's bottom edge
    // at y = 0.
    ASSERT_GT(centre(slot).y, 0.f);
    java()->clearCalls();
    tapNode(slot);
    ASSERT_FALSE(java()->calls().empty());
    EXPECT_EQ(java()->calls().back().argument.value_or(""), popular[7].app_link);
}

TEST_F(MoreGamesPage, NewBadgesFollowTheCataloguesPatternAndPopularBadgesItsBottomPicks) {
    bootOnline();
    // These numbers count slots from 1, hence the k + 1 below: pattern 0 puts badges on k = 0, 3
    // and 5, while its 11 stands for k = 10, beyond the eight apps.
    const std::array<std::set<int>, 6> patterns = {{{1, 4, 6, 11},
                                                    {2, 5, 8, 12},
                                                    {3, 6, 8, 11},
                                                    {1, 3, 5, 10},
                                                    {2, 4, 10, 12},
                                                    {3, 5, 7, 10}}};
    // Picks count from 0, unlike the patterns. 17 is the last of the eighteen apps; 40 names no
    // app and must not yield a badge.
    const std::array<int, 6> picks{0, 3, 8, 12, 17, 40};
    for (int pattern = 0; pattern < 6; ++pattern) {
        // Both are set before the page opens, so its slots are filled under them; closing it each
        // round gives the next pattern a fresh page.
        apps()->setBadgePattern(pattern);
        apps()->setBottomPicks(picks);
        openPage();
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(hasBadge(newSlot(k)), patterns[pattern].count(k + 1) == 1)
                << "pattern " << pattern << " slot " << k;
        for (int i = 0; i < 18; ++i)
            EXPECT_EQ(hasBadge(popularSlot(i)),
                      std::find(picks.begin(), picks.end(), i) != picks.end())
                << "popular " << i;
        closePage();
        ASSERT_EQ(pages(), 0);
    }
}

TEST_F(MoreGamesPage, FourteenAndFifteenPopularAppsMakeThreeRowsAndTheContentEndsBelowTheLast) {
    struct Case {
        const char* variant;
        int apps;
        // What is left after two full rows of six: 14 - 12 = 2 and 15 - 12 = 3.
        int lastRowShown;
    };
    for (const Case& c : {Case{"popular-14", 14, 2}, Case{"popular-15", 15, 3}}) {
        SCOPED_TRACE(c.variant);
        bootOnline(c.variant);
        ASSERT_EQ(apps()->getList(AppManager::kPopular).size(), static_cast<size_t>(c.apps));
        openPage();
        EXPECT_EQ(page()->getRowCount(), 3);
        EXPECT_EQ(page()->getBuiltRowCount(), 3);
        int shownInLast = 0;
        for (int k = 0; k < AppView::kRowSlots; ++k)
            if (shown(popularRow(2)->getChildByTag(k))) ++shownInLast;
        EXPECT_EQ(shownInLast, c.lastRowShown);
        // As many popular badges as distinct picks that name an app (with more than 14 apps
        // the picks are kept apart, so all six show).
        const std::array<int, 6>& picks = apps()->getBottomPicks();
        // A set, because a pick that occurs twice still puts just one badge on its slot.
        std::set<int> distinct;
        for (int p : picks)
            if (p < c.apps) distinct.insert(p);
        if (c.apps > 14) {
            EXPECT_EQ(distinct.size(), 6u);
        }
        int badges = 0;
        for (int i = 0; i < c.apps; ++i)
            if (hasBadge(popularSlot(i))) ++badges;
        EXPECT_EQ(badges, static_cast<int>(distinct.size()));

        // "end" lies three rows below the popular section's top; the scroll content reaches
        // from the top of the page down to 20 points below "end", and scrolls.
        sprout::Node* gengduo = pagePart("gengduo");
        sprout::Node* end = pagePart("end");
        // Row height is given unscaled, so it is multiplied by the section's scale before it is
        // compared with positions on the page.
        const float scale = pagePart("xin")->getScaleX();
        EXPECT_FLOAT_EQ(end->getPositionY(),
                        gengduo->getPositionY() - AppView::kRowHeight * scale * 3.f);
        sprout::ScrollView* scroll = page()->getScrollView();
        sprout::Node* container = scroll->getContainer();
        // "end" is positioned in its parent's space. Going through world space into the
        // container's gives its height above the bottom of the content, whatever the scroll
        // offset.
        const sprout::Vec2 endInContent = container->convertToNodeSpace(
            end->getParent()->convertToWorldSpace(end->getPosition()));
        EXPECT_NEAR(endInContent.y, 20.f, 0.5f);
        sprout::Node* ui = page()->getUINode();
        // The top edge is the position plus the part of the scaled height above the anchor: half
        // of it for an anchor y of 0.5, all of it for 0.
        const float pageTop = ui->getPositionY() + ui->getContentSize().height * ui->getScaleY() *
                                                       (1.f - ui->getAnchorPoint().y);
        EXPECT_NEAR(pageTop, scroll->getContentSizeOfContainer().height, 0.5f);
        EXPECT_TRUE(page()->isScrollEnabled());
        const float before = container->getPositionY();
        scrollUp(300);
        EXPECT_GT(container->getPositionY(), before + 100.f);
        // Ends this game, so that the next case boots its own with another catalogue.
        h.reset();
    }
}

TEST_F(MoreGamesPage, WithNoAppsEverySlotStaysHiddenNothingScrollsAndTheCloseWorks) {
    bootOnline("empty-apps");
    openPage();
    for (int k = 0; k < 12; ++k)
        EXPECT_FALSE(shown(newSlot(k))) << k;
    EXPECT_EQ(page()->getRowCount(), 0);
    EXPECT_EQ(page()->getBuiltRowCount(), 0);
    EXPECT_FALSE(page()->isScrollEnabled());
    // Once the lists have loaded, even empty ones, the spinner is gone from the section and not
    // merely hidden; offline it stays as a child.
    EXPECT_EQ(pagePart("xin")->getChildByName("app_loading"), nullptr);
    sprout::Node* container = page()->getScrollView()->getContainer();
    const float before = container->getPositionY();
    scrollUp(300);
    EXPECT_FLOAT_EQ(container->getPositionY(), before);
    closePage();
    EXPECT_EQ(pages(), 0);
}

TEST_F(MoreGamesPage, ATouchThatMovesMoreThanTwentyPointsOpensNothing) {
    bootOnline();
    openPage();
    struct Case {
        float dx, dy;
        bool opens;
    };
    // The limit holds for each axis by itself and includes 20: (-20, 20) still opens although it
    // is about 28 points long, while (-21, -5) fails on x alone.
    for (const Case& c : {Case{0, 0, true}, Case{15, -15, true}, Case{-20, 20, true},
                          Case{25, 0, false}, Case{0, 30, false}, Case{-21, -5, false}}) {
        sprout::Node* slot = newSlot(2);
        // Read anew in each case, since an earlier case may have scrolled the page.
        const sprout::Vec2 at = centre(slot);
        java()->clearCalls();
        h->press(at);
        h->advanceFrames(2);
        // Moves in two steps with frames between them, so the touch is seen passing through half
        // the distance before it ends.
        h->move(at + sprout::Vec2(c.dx * 0.5f, c.dy * 0.5f));
        h->advanceFrames(2);
        h->move(at + sprout::Vec2(c.dx, c.dy));
        h->advanceFrames(2);
        h->release();
        h->advanceFrames(1);
        EXPECT_EQ(javaCount("onApp") + javaCount("onDownApp"), c.opens ? 1u : 0u)
            << c.dx << "," << c.dy;
        advance(1.0);
    }
    // A long drag over the page that starts and ends on icons opens nothing either.
    java()->clearCalls();
    h->drag(centre(newSlot(6)), centre(newSlot(0)), 0.5, 20);
    advance(1.0);
    EXPECT_EQ(javaCount("onApp") + javaCount("onDownApp"), 0u);
}

TEST_F(MoreGamesPage, AnIconThatNeverComesStopsNoOtherSlotAndAGivenUpOneStaysHidden) {
    // Checks both lists against one set of names, because the same app may stand in either.
    // Everything outside the set must be shown, and everything in it hidden.
    const auto missingShown = [this](const std::set<std::string>& missing) {
        const std::vector<APP_TYPE>& news = apps()->getList(AppManager::kNew);
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(shown(newSlot(k)), missing.count(news[k].app_name) == 0) << news[k].app_name;
        // Every popular row was built and filled around them.
        EXPECT_EQ(page()->getBuiltRowCount(), 3);
        const std::vector<APP_TYPE>& popular = apps()->getList(AppManager::kPopular);
        for (int i = 0; i < 18; ++i)
            EXPECT_EQ(shown(popularSlot(i)), missing.count(popular[i].app_name) == 0)
                << popular[i].app_name;
    };
    // Takes the place of settled() here, which would never become true while an icon hangs. Only
    // the named apps may lack a picture.
    const auto othersArrived = [](const std::set<std::string>& missing) {
        for (AppManager::List list : {AppManager::kNew, AppManager::kPopular}) {
            if (!apps()->isLoaded(list)) return false;
            for (const APP_TYPE& a : apps()->getList(list))
                if (!missing.count(a.app_name) && !a.hasPicture()) return false;
        }
        return true;
    };
    {
        SCOPED_TRACE("Dino Dig's icon hangs");
        BootOptions options;
        options.standin = true;
        options.standinFaults = {{"/icons/dinodig.png", "hang"}};
        boot(options);
        // Opened without first waiting for the lists or icons, so the page must fill its slots as
        // they arrive.
        openPage(1.0);
        ASSERT_TRUE(h->waitUntil([&] { return othersArrived({"Dino Dig"}); }, 20));
        // Gives the page time to show the last icons that came in.
        advance(0.5);
        missingShown({"Dino Dig"});
        h.reset();
    }
    {
        SCOPED_TRACE("Tooth Fairy's icon fails until it is given up");
        BootOptions options;
        options.standin = true;
        options.standinFaults = {{"/icons/toothfairy.png", "status500"}};
        boot(options);
        openPage(1.0);
        ASSERT_TRUE(h->waitUntil(
            [] {
                for (AppManager::List list : {AppManager::kNew, AppManager::kPopular})
                    for (const APP_TYPE& a : apps()->getList(list))
                        if (a.app_name == "Tooth Fairy" && !a.iconGivenUp) return false;
                // The loop finds nothing to object to in a list that has not come yet, so the
                // popular list must also be loaded before the wait may end.
                return apps()->isLoaded(AppManager::kPopular);
            },
            60));
        advance(0.5);
        missingShown({"Tooth Fairy"});
    }
}

TEST_F(MoreGamesPage, OfflineItIsReadyOnceItHasSlidInAndASecondCloseTapDoesNothing) {
    boot(true);
    // True before the first page of a run and false after that page has closed, as checked further
    // down; it goes with the missing spinner.
    ASSERT_TRUE(apps()->getisFirst());
    ASSERT_NE(AppView::open(), nullptr);
    AppView* first = page();
    // At 0.4 s the page still ignores its close button; 0.2 s later it is ready.
    advance(0.4);
    tapNode(first->getCloseButton());  // at the end of the slide-in: nothing yet
    EXPECT_FALSE(first->getIsClose());
    advance(0.2);
    EXPECT_TRUE(first->isReady());
    // The first page of a run shows no spinner; the lists never come.
    sprout::Node* spinner = pagePart("xin")->getChildByName("app_loading");
    ASSERT_NE(spinner, nullptr);
    EXPECT_FALSE(shown(spinner));
    tapNode(first->getCloseButton());
    EXPECT_TRUE(first->getIsClose());
    EXPECT_FALSE(first->isReady());
    // Timeline from the first close tap: the second tap comes at 0.15 s, the page is still on the
    // scene at 0.65 s, and by 1.05 s it has been removed.
    advance(0.15);
    tapNode(first->getCloseButton());  // during the squash
    advance(0.5);
    EXPECT_EQ(pages(), 1);  // still sliding out
    advance(0.4);
    EXPECT_EQ(pages(), 0);
    EXPECT_FALSE(apps()->getisFirst());

    // The next page waits for the catalogue with its spinner showing, and closes as well.
    openPage(1.0);
    spinner = pagePart("xin")->getChildByName("app_loading");
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(shown(spinner));
    closePage();
    EXPECT_EQ(pages(), 0);
}

TEST_F(MoreGamesPage, BackKeyOverThePageOpensTheExitDialogAboveIt) {
    boot(true);
    openPage(1.0);
    h->keyBack();
    advance(0.7);
    ASSERT_NE(dialog(), nullptr);
    // The dialog takes the touches: the page's close beneath it does not react.
    tapNode(page()->getCloseButton());
    EXPECT_FALSE(page()->getIsClose());
    tapNode(dialog()->getUINode()->getChildByName("close"));
    // Lets the dialog slide out. The page beneath must have survived and must take touches again,
    // which the closing below proves.
    advance(0.7);
    EXPECT_EQ(dialog(), nullptr);
    ASSERT_EQ(pages(), 1);
    closePage();
    EXPECT_EQ(pages(), 0);
}

TEST_F(MoreGamesPage, StackedViewsKeepTheBannerHiddenUntilTheLastOneCloses) {
    boot(true);
    jumpTo(SCENE_BATHE);
    OrvoData* data = OrvoData::getInstance();
    // The rest means something only if this screen shows the banner to begin with.
    ASSERT_TRUE(data->getBannerVisible());
    // Page over the exit dialog: the page takes the touches, the dialog brings the banner back.
    h->keyBack();
    advance(0.7);
    tapNode(dialog()->getUINode()->getChildByName("more_apps"));
    advance(1.0);
    ASSERT_EQ(pages(), 1);
    EXPECT_FALSE(data->getBannerVisible());
    closePage();
    EXPECT_EQ(pages(), 0);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_FALSE(dialog()->getIsClose());
    // Closing the page leaves the dialog open beneath it, and one open view is enough to keep the
    // banner hidden.
    EXPECT_FALSE(data->getBannerVisible());
    tapNode(dialog()->getUINode()->getChildByName("close"));
    advance(0.7);
    EXPECT_TRUE(data->getBannerVisible());

    // Page over page, then the exit dialog over both: the banner returns with the last.
    openPage(1.0);
    openPage(1.0);
    ASSERT_EQ(pages(), 2);
    h->keyBack();
    advance(0.7);
    tapNode(dialog()->getUINode()->getChildByName("close"));
    advance(0.7);
    // The dialog has gone, but two pages still stand, so the banner must not return yet. A close
    // that simply showed it again would fail here.
    EXPECT_FALSE(data->getBannerVisible());
    closePage();  // the top page (it took the touch first)
    ASSERT_EQ(pages(), 1);
    EXPECT_FALSE(data->getBannerVisible());
    closePage();
    EXPECT_EQ(pages(), 0);
    EXPECT_TRUE(data->getBannerVisible());
}

TEST_F(MoreGamesPage, TheCloseBarMovesRightByTheSafeAreasLeftInset) {
    struct Case {
        float inset;
    };
    for (const Case& c : {Case{0.f}, Case{80.f}}) {
        BootOptions options;
        options.window = {2340, 1080};
        options.safeLeft = c.inset;
        boot(options);
        openPage(1.0);
        // The page fits a 1024 x 680 layout by the smaller ratio: 2340 / 1024 is about 2.29 and
        // 1080 / 680 about 1.59, so 1.59 counts. The button's centre is then expected at x of
        // about 89, or 169 with the inset of 80, which is added unscaled.
        const float scale = std::min(2340.f / 1024.f, 1080.f / 680.f);
        sprout::Node* close = page()->getCloseButton();
        // The part named "close" inside "gundong" must stay hidden; the button measured and tapped
        // is the one getCloseButton() returns.
        sprout::Node* hidden = pagePart("close");
        EXPECT_NEAR(centre(close).x, 56.f * scale + c.inset, 1.f) << c.inset;
        EXPECT_FALSE(shown(hidden));
        h.reset();
    }
}

}  // namespace
