// The reward and map records: daily calendar rules, the achievement ladder, look-ups of
// unknown numbers.
#include <string>
#include <vector>

#include "engine/base/WallClock.h"
#include "engine/scene/Node.h"
#include "game/rewards/AchievementManager.h"
#include "game/rewards/CollectionManager.h"
#include "game/rewards/DailyManager.h"
#include "game/screens/MapManager.h"
#include "tests/game/state/StateTest.h"

namespace nursery::testing {
namespace {

// Checks the rules by which days, achievement levels, cards and map entries count as open.
// Calendar tests pass dates to DailyManager and read the won days back, partly after a restart,
// while the ladder tests set points and ask for the next level and for locked items. The remaining
// tests look up numbers outside the tables, or ask before the game has loaded.
class RewardRecordsTest : public StateTest {
  protected:
    // Collects the numbers of the open days in list order, so one comparison also shows a day that
    // is open by mistake.
    std::vector<int> wonDays() {
        std::vector<int> won;
        for (const DAILY_TYPE& d : DailyManager::getInstance()->getDailyList()) {
            if (d.open) won.push_back(d.day);
        }
        return won;
    }
};

TEST_F(RewardRecordsTest, TheCalendarGivesOneDayPerNewDate) {
    launch();
    DailyManager* daily = DailyManager::getInstance();
    // A date is one number made of year, month and day, so 20260503 is 3 May 2026. True means that
    // a day was given.
    EXPECT_TRUE(daily->onOpenDailyView(20260503));
    EXPECT_EQ(wonDays(), (std::vector<int>{1}));
    EXPECT_FALSE(daily->onOpenDailyView(20260503)) << "twice on the same day gives one reward";
    EXPECT_TRUE(daily->onOpenDailyView(20260504));
    EXPECT_EQ(wonDays(), (std::vector<int>{1, 2}));
    EXPECT_EQ(daily->getDailyTime(), 20260504);
    // Days missed do not reset the calendar; a month later on the same day number is a new day.
    EXPECT_TRUE(daily->onOpenDailyView(20260604));
    EXPECT_EQ(wonDays(), (std::vector<int>{1, 2, 3}));

    restart();
    EXPECT_EQ(DailyManager::getInstance()->getDailyTime(), 20260604);
    EXPECT_EQ(wonDays(), (std::vector<int>{1, 2, 3}));
    // The date has to survive along with the flags, or a restart would give a second reward on the
    // same day.
    EXPECT_FALSE(DailyManager::getInstance()->onOpenDailyView(20260604));
}

// Older versions stored only the day of the month: it is read as that day of this month.
TEST_F(RewardRecordsTest, AStoredDayOfTheMonthIsReadAsThisMonth) {
    // A fixed clock keeps the date the same through the whole test. In mid-month, today + 1 is
    // also a real date, which it would not be on the last day of a month.
    sprout::WallClock::set(1765800000.0);  // 2025-12-15, midday UTC
    const int today = DailyManager::today();
    // The remainder keeps the last two digits: 20251215 becomes 15, the older form.
    store().setIntegerForKey("dailyTime", today % 100);
    store().setBoolForKey("daily1_open", true);
    launch();
    // Without an argument the clock's date is used. The stored 15 is read as 20251215, equal to
    // today, so no day is given.
    EXPECT_FALSE(DailyManager::getInstance()->onOpenDailyView()) << "already given today";
    EXPECT_TRUE(DailyManager::getInstance()->onOpenDailyView(today + 1));
    EXPECT_EQ(wonDays(), (std::vector<int>{1, 2}));
    EXPECT_EQ(DailyManager::getInstance()->getDailyTime(), today + 1);
    sprout::WallClock::useSystemClock();
}

TEST_F(RewardRecordsTest, AfterDaySevenTheCalendarStartsAgain) {
    launch();
    DailyManager* daily = DailyManager::getInstance();
    // The numbers 1 to 7 serve as seven different dates, and each wins the next day.
    for (int today = 1; today <= 7; ++today)
        ASSERT_TRUE(daily->onOpenDailyView(today));
    EXPECT_EQ(wonDays(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    // With all seven days open, the eighth date first closes them and then opens day 1.
    EXPECT_TRUE(daily->onOpenDailyView(8));
    EXPECT_EQ(wonDays(), (std::vector<int>{1}));
    restart();
    EXPECT_EQ(wonDays(), (std::vector<int>{1}));
    // The default is true, so the closed day 7 must really be stored as false.
    EXPECT_EQ(store().getBoolForKey("daily7_open", true), false);
}

TEST_F(RewardRecordsTest, OpeningADailyDayTwiceSavesOnce) {
    launch();
    DailyManager::getInstance()->onOpenDaily(5);
    EXPECT_TRUE(store().getBoolForKey("daily5_open"));
    // Memory does not hold 99, so a second save would replace it.
    store().setIntegerForKey("dailyTime", 99);
    DailyManager::getInstance()->onOpenDaily(5);
    EXPECT_EQ(store().getIntegerForKey("dailyTime"), 99);
}

TEST_F(RewardRecordsTest, AnEmptyLadderHoldsNothingBack) {
    launch();
    AchievementManager* a = AchievementManager::getInstance();
    a->addAchievementNum(500, 0, 0, 0, 0);
    EXPECT_EQ(a->getNextAchievementID(), 0);
    EXPECT_EQ(a->getNextAchievementNum(), 0);
    EXPECT_EQ(a->getAchievementMaxNum(), 0);
    EXPECT_EQ(a->getIsAchievenmentNode("lianyiqun", 3), 0);
    EXPECT_FALSE(a->getItemIsLock("lianyiqun", 3));
    EXPECT_FALSE(a->getNodeIsLock(nullptr));
}

TEST_F(RewardRecordsTest, TheLadderIsClimbedLevelByLevel) {
    launch();
    AchievementManager* a = AchievementManager::getInstance();
    // Each level has an id, its points, an item name and an item number. The points add up along
    // the ladder, so the levels are passed at 10, 30 and 60.
    a->setAchievementList({{1, 10, "toufa", 2}, {2, 20, "xiezi", 4}, {3, 30, "toufa", 5}});
    struct Case {
        int points, nextId, nextNum, base;
    };
    // With 29 points level 1 is passed and level 2 is next: it needs 20 more on a base of 10. At
    // 30 the next is level 3 with base 30. From 60 on nothing is left, and the base is 0 too.
    const std::vector<Case> cases = {
        {0, 1, 10, 0},   {9, 1, 10, 0},   {10, 2, 20, 10}, {29, 2, 20, 10},
        {30, 3, 30, 30}, {59, 3, 30, 30}, {60, 0, 0, 0},   {1000, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        a->setAchievementNum(c.points);
        EXPECT_EQ(a->getNextAchievementID(), c.nextId);
        EXPECT_EQ(a->getNextAchievementNum(), c.nextNum);
        EXPECT_EQ(a->getAchievementMaxNum(), c.base);
    }

    // Name and number must both match: xiezi 4 belongs to level 2, while xiezi 5 is in no level
    // and gives 0.
    EXPECT_EQ(a->getIsAchievenmentNode("xiezi", 4), 2);
    EXPECT_EQ(a->getIsAchievenmentNode("xiezi", 5), 0);
    a->setAchievementNum(15);  // level 2 is next
    EXPECT_FALSE(a->getItemIsLock("toufa", 2)) << "level 1 is passed";
    EXPECT_TRUE(a->getItemIsLock("xiezi", 4));
    EXPECT_TRUE(a->getItemIsLock("toufa", 5));
    sprout::Node* node = sprout::Node::create();
    node->setName("xiezi");
    node->setTag(4);
    EXPECT_TRUE(a->getNodeIsLock(node));
    // The node's name and tag stand for the item. Tag 3 is in no level, so nothing locks it.
    node->setTag(3);
    EXPECT_FALSE(a->getNodeIsLock(node));
}

TEST_F(RewardRecordsTest, LookUpsOfUnknownNumbersGiveClosedRecords) {
    launch();
    MAP_TYPE map = MapManager::getInstance()->getMap(9);
    EXPECT_EQ(map.number, 9);
    EXPECT_FALSE(map.open);
    EXPECT_FALSE(MapManager::getInstance()->getMap(0).open);
    COLLECT_TYPE card = CollectionManager::getInstance()->getCollect(13);
    EXPECT_EQ(card.id, 13);
    EXPECT_FALSE(card.open);
    // Asking for an unknown number must not add a record to the table.
    EXPECT_EQ(CollectionManager::getInstance()->getCollectList().size(), 12u);
    EXPECT_EQ(MapManager::getInstance()->getMapList().size(), 8u);
}

TEST_F(RewardRecordsTest, BeforeLoadingTheMapIsClosed) {
    EXPECT_FALSE(MapManager::getInstance()->getMap(1).open);
    launch();
    EXPECT_TRUE(MapManager::getInstance()->getMap(1).open);
}

}  // namespace
}  // namespace nursery::testing
