// The rewards as a child meets them: the medal ladder and its screens, the trophy celebration
// and room, the card album, the daily calendar, and what finishing an activity gives.
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/MenuItemImage.h"
#include "game/rewards/AchievementManager.h"
#include "game/rewards/AchievementOpenView.h"
#include "game/rewards/AchievementView.h"
#include "game/rewards/CollectionManager.h"
#include "game/rewards/CollectionView.h"
#include "game/rewards/DailyManager.h"
#include "game/rewards/DailyView.h"
#include "game/rewards/RewardLoop.h"
#include "game/rewards/TrophyManager.h"
#include "game/rewards/TrophyOpenView.h"
#include "game/rewards/TrophyView.h"
#include "tests/support/GameTest.h"

namespace {

// Each test starts the game with start(), drives it through the reward managers or through taps,
// and moves game time on by hand before it looks at the node tree or asks the managers again.
// Views are looked up by type on a layer and may be null, so tests assert on them before use. A
// view pointer holds only until its screen closes or the harness is replaced.
class Rewards : public gametest::GameTest {
  protected:
    // Boots past the logo onto the home screen.
    void start() {
        boot();
        advance(3.5);
    }
    // A new process on the same data folder.
    void restart() {
        // The old harness is gone before the new one boots, so what the test reads next has to
        // come from saved data. Node and view pointers taken earlier are dead from here on and
        // must be looked up again.
        h.reset();
        boot();
        advance(3.5);
    }
    static AchievementManager* medals() { return AchievementManager::getInstance(); }
    static TrophyManager* trophies() { return TrophyManager::getInstance(); }
    static CollectionManager* cards() { return CollectionManager::getInstance(); }
    static DailyManager* daily() { return DailyManager::getInstance(); }
    // This counts by node name and takes no account of visibility, so a celebration that is still
    // waiting out its delay already counts as one.
    int celebrations() { return childrenNamed(uiLayer(), "AchievementOpenView"); }
    sprout::Node* find(const std::string& path) { return h->find(path); }
    // The result is null when no medals screen stands on the UI layer after 0.6 s.
    AchievementView* openMedals() {
        medals()->showAchievementView(1);
        advance(0.6);
        return first<AchievementView>(uiLayer());
    }
};

// ---- medals ----

TEST_F(Rewards, TheScreenShowsProgressAndTheEndOfTheLadderWithoutDividingByZero) {
    struct Case {
        const char* what;
        std::vector<ACHIEVEMENT_TYPE> ladder;
        int points;
        float percent;
        const char* label;
        bool start, end;
        int covers;  // grey covers shown (the layout has five: every tag at least the next id)
    };
    // The second value is what a medal costs on top of the ones before it, so this ladder asks for
    // 20 points and then 40 more, 60 in all.
    const std::vector<ACHIEVEMENT_TYPE> two = {{1, 20, "", 0}, {2, 40, "", 0}};
    // With 30 points, 20 are used up by medal 1 and the other 10 count towards the 40 of medal 2,
    // giving 10/40 and 25 percent. The next id is then 2, so the covers tagged 2 to 5 stay, which
    // makes four. With 75 points, or with no ladder, there is no next medal to divide by: the bar
    // is full and the label is the plain total.
    const Case cases[] = {
        {"on the way to medal 2", two, 30, 25.f, "10/40", true, true, 4},
        {"at the start", two, 0, 0.f, "0/20", false, true, 5},
        {"every medal won", two, 75, 100.f, "75", true, false, 0},
        {"no ladder at all", {}, 15, 100.f, "15", false, false, 0},
    };
    // Each pass boots again and sets both the ladder and the points, so no case depends on what
    // the one before it left behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        medals()->setAchievementList(c.ladder);
        medals()->setAchievementNum(c.points);
        AchievementView* view = openMedals();
        ASSERT_NE(view, nullptr);
        sprout::Node* ui = view->getUINode();
        auto* bar = dynamic_cast<sprout::LoadingBar*>(ui->getChildByName("progress"));
        ASSERT_NE(bar, nullptr);
        EXPECT_FLOAT_EQ(bar->getPercent(), c.percent);
        auto* num = dynamic_cast<sprout::BitmapText*>(ui->getChildByName("num"));
        ASSERT_NE(num, nullptr);
        EXPECT_EQ(num->getString(), c.label);
        EXPECT_EQ(ui->getChildByName("start")->isVisible(), c.start);
        EXPECT_EQ(ui->getChildByName("end")->isVisible(), c.end);
        int covers = 0;
        for (sprout::Node* cover : ui->getChildByName("chengjiu_hui")->getChildren())
            if (cover->isVisible()) ++covers;
        EXPECT_EQ(covers, c.covers);
        // Once the ladder is finished the end picture is hidden, and the start picture has to
        // carry the last medal won, here medal 2.
        if (std::string(c.what) == "every medal won") {
            EXPECT_EQ(dynamic_cast<sprout::Sprite*>(ui->getChildByName("start"))->getTextureFile(),
                      AchievementView::medalPicture(2));
        }
    }
}

TEST_F(Rewards, HeldBackItemsWaitForTheirMedalAndNothingAfterTheLast) {
    start();
    medals()->setAchievementList({{1, 20, "", 0}, {2, 40, "icon_gem", 6}});
    EXPECT_FALSE(medals()->getItemIsLock("", 0)) << "a level without an item holds nothing";
    EXPECT_TRUE(medals()->getItemIsLock("icon_gem", 6));
    // The gem hangs on medal 2, which is reached at 20 + 40 = 60 points. 59 is therefore the last
    // total that still holds it, and 60 the first that frees it.
    medals()->setAchievementNum(59);
    EXPECT_TRUE(medals()->getItemIsLock("icon_gem", 6));
    medals()->setAchievementNum(60);
    EXPECT_FALSE(medals()->getItemIsLock("icon_gem", 6)) << "after the last level";
    // The points stay at 60 here and only the ladder goes, so the answer must come without any
    // last level to compare with.
    medals()->setAchievementList({});
    EXPECT_FALSE(medals()->getItemIsLock("icon_gem", 6));
}

TEST_F(Rewards, ALockedTapOpensTheScreenAtTheHoldingMedalAndTheBadgeShows) {
    start();
    medals()->setAchievementList({{1, 20, "", 0}, {2, 40, "icon_gem", 6}});
    sprout::Node* item = sprout::Node::create();
    // The lock is matched on the node's name and tag together, and these two are the item and
    // number given for medal 2 in the ladder above.
    item->setName("icon_gem");
    item->setTag(6);
    item->setContentSize(sprout::Size(80, 80));
    mainLayer()->addChild(item);
    medals()->addNodeLock(item);
    EXPECT_NE(item->getChildByName("achievement_lock"), nullptr);
    // A true result means the tap was taken by the lock. The medals screen then opens with the
    // holding medal selected, not the next one to win, which would be medal 1 at this point.
    EXPECT_TRUE(medals()->onClickNodeLock(item));
    advance(0.6);
    AchievementView* view = first<AchievementView>(uiLayer());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getSelected(), 2);
    // A free item is not taken.
    item->setTag(5);
    // No ladder entry pairs this name with 5, so the call returns false even though the badge
    // added earlier has not been taken off the node.
    EXPECT_FALSE(medals()->onClickNodeLock(item));
}

TEST_F(Rewards, TwoLevelsAtOnceGiveOneCelebrationAfterTheDelayAndTheLastMedalToo) {
    start();
    // The medals fall at totals of 20, 60 and 120. The additions below bring the total to 70, 75,
    // 175 and 275, so only the first and the third pass a level.
    medals()->setAchievementList({{1, 20, "", 0}, {2, 40, "", 0}, {3, 60, "", 0}});
    medals()->addAchievementNum(70, 0, 0, 0, 0);  // past 1 and 2
    ASSERT_EQ(celebrations(), 1);
    auto* open = first<AchievementOpenView>(uiLayer());
    // The view is created at once and stays hidden through the delay, so being on the layer does
    // not mean it can be seen yet.
    EXPECT_FALSE(open->isVisible());
    advance(2.3);
    EXPECT_TRUE(open->isVisible());
    // Medals 1 and 2 were passed in one step, and the single celebration is for the higher of
    // them.
    EXPECT_EQ(open->getOpenId(), 2);
    advance(5.1);
    EXPECT_EQ(celebrations(), 0) << "gone after 5 s";
    medals()->addAchievementNum(5, 0, 0, 0, 0);  // no level passed
    EXPECT_EQ(celebrations(), 0);
    medals()->addAchievementNum(100, 0, 0, 0, 0);  // the last level
    advance(2.3);
    ASSERT_EQ(celebrations(), 1);
    EXPECT_EQ(first<AchievementOpenView>(uiLayer())->getOpenId(), 3);
    medals()->addAchievementNum(100, 0, 0, 0, 0);  // beyond the ladder
    // No time has passed since medal 3 was shown, so its own celebration is still up. The count
    // stays at 1, where a second one would make it 2.
    EXPECT_EQ(celebrations(), 1);
}

TEST_F(Rewards, AScreenChangeWithinTheDelayKeepsThePoints) {
    start();
    medals()->addAchievementNum(25, 0, 0, 0, 0);
    // The scene changes without the delay being waited out first, so the points must be stored
    // when they are added and not when a celebration appears. The restart then shows that they
    // reached the data folder.
    goTo(SCENE_MAP);
    EXPECT_EQ(medals()->getAchievementNum(), 25);
    restart();
    EXPECT_EQ(medals()->getAchievementNum(), 25);
}

TEST_F(Rewards, ClosingTheMedalsScreenTwiceClosesOnce) {
    start();
    AchievementView* view = openMedals();
    ASSERT_NE(view, nullptr);
    sprout::Node* close = view->getUINode()->getChildByName("close");
    tapNode(close);
    EXPECT_TRUE(view->getIsClose());
    // The screen already reports itself closed but has not gone yet, so this tap lands on a
    // closing view and must not begin a second close.
    h->tap(centre(close));
    advance(0.6);
    EXPECT_EQ(first<AchievementView>(uiLayer()), nullptr);
}

// ---- trophies ----

TEST_F(Rewards, FinishingAnActivityWinsItsTrophyACardAndPointsOnce) {
    start();
    goTo(SCENE_BATHE);
    // An activity counts as finished when its next button goes from hidden to shown. Hiding it
    // first makes sure the following call is such a change, whatever state the button was in.
    bar()->setNextVisible(false);
    bar()->setNextVisible(true);
    EXPECT_TRUE(trophies()->getTrophy(2).open);
    EXPECT_TRUE(cards()->getCollect(1).open);
    EXPECT_EQ(medals()->getAchievementNum(), RewardLoop::kActivityPoints);
    EXPECT_EQ(trophies()->getNewOpenTrophy(), 0) << "the celebration waits for home";
    // This is the same signal again within one visit. A second award would hand out the next card
    // in order, card 2, which is why that one is checked.
    bar()->setNextVisible(false);
    bar()->setNextVisible(true);
    EXPECT_FALSE(cards()->getCollect(2).open) << "once per visit";
    // The activity's own way out is untouched...
    tapNode(static_cast<sprout::Node*>(bar()->getNextItem()));
    advance(2.8);
    EXPECT_EQ(screen(), SCENE_MAP);
    // ...and home celebrates, then opens the room.
    goTo(SCENE_HOME);
    advance(1.2);
    auto* open = first<TrophyOpenView>(uiLayer());
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->getTrophyId(), 2);
    advance(4.5);
    EXPECT_EQ(screen(), SCENE_TROPHY);
    EXPECT_EQ(first<TrophyOpenView>(uiLayer()), nullptr);
    EXPECT_EQ(trophies()->getNewOpenTrophy(), 0);
}

TEST_F(Rewards, TheCelebrationIsModalAndClearsThePopUpsBeforeTheRoom) {
    start();
    goTo(SCENE_BATHE);
    // One node goes on each side of the celebration: this screen counts the touches that get
    // through to it, and the old pop-up must be gone from the UI layer by the time the room opens.
    gametest::CountingView* beneath = addScreenStandIn();
    sprout::Node* oldPopup = sprout::Node::create();
    uiLayer()->addChild(oldPopup);
    trophies()->onOpenTrophy(3);
    screens()->changeScene(SCENE_MAP, true);  // the gate stops it
    EXPECT_EQ(screen(), SCENE_BATHE);
    ASSERT_NE(first<TrophyOpenView>(uiLayer()), nullptr);
    h->tap(sprout::Vec2(500, 300));
    EXPECT_EQ(beneath->began, 0) << "touches under the celebration are taken";
    advance(4.1);
    EXPECT_EQ(screen(), SCENE_TROPHY);
    EXPECT_EQ(uiLayer()->getChildrenCount(), 0u);
    // Already open: no celebration again.
    trophies()->onOpenTrophy(3);
    // A pending celebration would stop this scene change as it did above, so arriving on the map
    // shows that opening trophy 3 a second time started nothing.
    goTo(SCENE_MAP);
    EXPECT_EQ(screen(), SCENE_MAP);
}

TEST_F(Rewards, ATrophyDraggedStaysAcrossARestartAndTheTopmostIsTaken) {
    start();
    trophies()->onOpenTrophy(1);
    trophies()->onOpenTrophy(2);
    // Opening the two trophies leaves a celebration due, which would stand in the way of the scene
    // change. Setting the new trophy to 0 drops it while both trophies stay open.
    trophies()->setNewOpenTrophy(0);
    goTo(SCENE_TROPHY);
    TrophyView* room = first<TrophyView>(mainLayer());
    ASSERT_NE(room, nullptr);
    sprout::Node* one = room->getUINode()->getChildByTag(1);
    // Never placed: the design position became its own.
    EXPECT_EQ(trophies()->getTrophy(1).x, static_cast<int>(one->getPositionX()));
    sprout::Node* t1 = nullptr;
    sprout::Node* t2 = nullptr;
    for (sprout::Node* n : room->getUINode()->getChildren()) {
        // The room also holds "jiangbeihui" nodes that are numbered by tag, so a tag alone does
        // not tell which kind of node was found.
        if (n->getName() != "jiangbei") continue;
        if (n->getTag() == 1) t1 = n;
        if (n->getTag() == 2) t2 = n;
    }
    ASSERT_TRUE(t1 && t2);
    // Put trophy 2 onto trophy 1, then drag from there: 2 (drawn on top) moves.
    h->drag(centre(t2), centre(t1), 0.3, 6);
    // This is a copy, so the second drag cannot alter the position it is compared with. That drag
    // goes straight down by 100, which is why only y is compared.
    const TROPHY_TYPE moved = trophies()->getTrophy(2);
    h->drag(centre(t1), centre(t1) + sprout::Vec2(0, -100), 0.3, 6);
    EXPECT_NE(trophies()->getTrophy(2).y, moved.y) << "the topmost trophy is taken";
    const TROPHY_TYPE kept = trophies()->getTrophy(2);
    restart();
    goTo(SCENE_TROPHY);
    room = first<TrophyView>(mainLayer());
    ASSERT_NE(room, nullptr);
    for (sprout::Node* n : room->getUINode()->getChildren()) {
        if (n->getName() == "jiangbei" && n->getTag() == 2) {
            // The saved position is in whole numbers, so the node's float position is cut to an
            // int before the two are compared.
            EXPECT_EQ(static_cast<int>(n->getPositionX()), kept.x);
            EXPECT_EQ(static_cast<int>(n->getPositionY()), kept.y);
        }
        if (n->getName() == "jiangbei") {
            // Trophies 1 and 2 are the open ones. The "jiangbeihui" check below is the exact
            // opposite, so for one number either the trophy or its counterpart shows, not both.
            EXPECT_EQ(n->isVisible(), n->getTag() <= 2);
        }
        if (n->getName() == "jiangbeihui") {
            EXPECT_EQ(n->isVisible(), n->getTag() > 2);
        }
    }
}

// ---- cards ----

TEST_F(Rewards, TheEnlargedCardGoesBackWithOneAndWithSeveralOpenCards) {
    for (int open : {1, 3}) {
        SCOPED_TRACE(open);
        start();
        // All twelve cards are set, closed ones included, so the second pass does not inherit open
        // cards from the first. The card under test is the last open one, and the next number is a
        // closed card.
        for (int id = 1; id <= 12; ++id)
            cards()->setCollect({id, id <= open});
        CollectionView* album = CollectionView::create();
        uiLayer()->addChild(album);
        advance(0.4);
        sprout::Node* ui = album->getUINode();
        sprout::Node* card = nullptr;
        for (sprout::Node* n : ui->getChildren())
            if (n->getName() == "card" && n->getTag() == open) card = n;
        ASSERT_NE(card, nullptr);
        // A closed card is not taken.
        for (sprout::Node* n : ui->getChildren())
            if (n->getName() == "card" && n->getTag() == open + 1) tapNode(n);
        EXPECT_EQ(album->getSelectedCard(), 0);
        const sprout::Vec2 place = card->getPosition();
        tapNode(card);
        advance(0.6);
        EXPECT_EQ(album->getSelectedCard(), open);
        // The card in the album hides while it is shown enlarged, and the "selectView" and
        // "huiceng" nodes must both be gone when it is back.
        EXPECT_FALSE(card->isVisible());
        h->tap(sprout::Vec2(900, 100));  // anywhere
        h->tap(sprout::Vec2(900, 100));  // while returning: nothing
        advance(0.6);
        EXPECT_EQ(album->getSelectedCard(), 0);
        EXPECT_TRUE(card->isVisible());
        EXPECT_EQ(card->getPosition(), place);
        EXPECT_EQ(ui->getChildByName("selectView"), nullptr);
        EXPECT_EQ(ui->getChildByName("huiceng"), nullptr);
        // Close works even with a card enlarged.
        tapNode(card);
        advance(0.6);
        tapNode(ui->getChildByName("close"));
        advance(0.5);
        EXPECT_EQ(first<CollectionView>(uiLayer()), nullptr);
    }
}

TEST_F(Rewards, CardsAreWonByUsingItemsAndKeptAcrossARestart) {
    start();
    // One use short of a card must give nothing, so the loop stops at kUsesPerCard - 1 and the
    // next call is the one that wins card 1.
    for (int i = 0; i < CollectionManager::kUsesPerCard - 1; ++i)
        cards()->onOpenCollect();
    EXPECT_FALSE(cards()->getCollect(1).open);
    cards()->onOpenCollect();
    EXPECT_TRUE(cards()->getCollect(1).open);
    // Card 1 is already won, so eleven more make twelve. The call after that finds none left and
    // returns 0.
    for (int i = 0; i < 11; ++i)
        cards()->openNextCollect();
    EXPECT_EQ(cards()->openNextCollect(), 0) << "all twelve won";
    restart();
    EXPECT_TRUE(cards()->getCollect(12).open);
}

// ---- the daily calendar ----

TEST_F(Rewards, TheCalendarAddsItsPointsWhenTheDayIsWonNotWhenItShows) {
    start();
    // The day is won here, before any calendar view exists, and the 10 points are expected
    // straight away. A second call for the same day returns false and adds nothing.
    ASSERT_TRUE(daily()->onOpenDailyView(20260510));
    EXPECT_EQ(medals()->getAchievementNum(), 10) << "day 1: 10 points, at once";
    DailyView* calendar = DailyView::create();
    uiLayer()->addSUINode(calendar, ADD_UI_POP);
    advance(0.3);
    tapNode(calendar->getUINode()->getChildByName("daily")->getChildByName("close"));
    advance(2);
    EXPECT_EQ(medals()->getAchievementNum(), 10) << "closing early keeps them, showing adds none";
    EXPECT_FALSE(daily()->onOpenDailyView(20260510));
    ASSERT_TRUE(daily()->onOpenDailyView(20260511));
    EXPECT_EQ(medals()->getAchievementNum(), 30) << "day 2: 20 more";
    restart();
    EXPECT_EQ(medals()->getAchievementNum(), 30);
    EXPECT_EQ(daily()->getDailyTime(), 20260511);
}

TEST_F(Rewards, TheCalendarShowsEveryFlagAndHighlightsToday) {
    start();
    daily()->onOpenDailyView(20260510);
    daily()->onOpenDailyView(20260511);
    DailyView* calendar = DailyView::create();
    uiLayer()->addSUINode(calendar, ADD_UI_POP);
    advance(1.0);
    sprout::Node* days = calendar->getUINode()->getChildByName("daily");
    for (sprout::Node* n : days->getChildren()) {
        // Flags and days are told apart by name and both carry the day number as their tag. Two
        // days have been won, so flags 1 and 2 show, and only day 2 swaps its "day" picture for
        // "today".
        if (n->getName() == "flag") {
            EXPECT_EQ(n->isVisible(), n->getTag() <= 2) << n->getTag();
        }
        if (n->getName() == "daily") {
            EXPECT_EQ(n->getChildByName("today")->isVisible(), n->getTag() == 2) << n->getTag();
            EXPECT_EQ(n->getChildByName("day")->isVisible(), n->getTag() != 2) << n->getTag();
        }
    }
}

TEST_F(Rewards, BackHomeTheCalendarIsOfferedWhenADayIsDueButNotStraightAfterTheLogo) {
    start();
    advance(1.5);
    EXPECT_EQ(first<DailyView>(uiLayer()), nullptr) << "after the logo the button bobs instead";
    goTo(SCENE_MAP);
    goTo(SCENE_HOME);
    advance(1.2);
    EXPECT_NE(first<DailyView>(uiLayer()), nullptr);
    // Offering the calendar also wins the day, so day 1's 10 points are there without a tap.
    EXPECT_EQ(medals()->getAchievementNum(), 10);
    goTo(SCENE_MAP);
    goTo(SCENE_HOME);
    advance(1.2);
    EXPECT_EQ(first<DailyView>(uiLayer()), nullptr) << "once a day";
}

TEST_F(Rewards, TheHomeButtonsOpenEachReward) {
    start();
    tapNode(find("rewards/collection_btn"));
    advance(0.5);
    ASSERT_NE(first<CollectionView>(uiLayer()), nullptr);
    // The open view is taken off so that it does not lie over the next button to be tapped.
    uiLayer()->removeAllChildren();
    tapNode(find("rewards/achievement_btn"));
    advance(0.6);
    ASSERT_NE(first<AchievementView>(uiLayer()), nullptr);
    uiLayer()->removeAllChildren();
    tapNode(find("rewards/daily_btn"));
    advance(0.6);
    ASSERT_NE(first<DailyView>(uiLayer()), nullptr);
    EXPECT_EQ(daily()->getLastWonDay(), 1) << "the tap gives the day that was due";
    uiLayer()->removeAllChildren();
    tapNode(find("rewards/trophy_btn"));
    advance(2.8);
    EXPECT_EQ(screen(), SCENE_TROPHY);
}

}  // namespace
