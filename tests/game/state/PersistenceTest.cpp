// The persistent state: first launch, loading stored values into their owners, group writes,
// and what survives a restart.
#include <sqlite3.h>

#include <string>
#include <vector>

#include "game/framework/OrvoData.h"
#include "game/framework/OrvoSoundManager.h"
#include "game/rewards/AchievementManager.h"
#include "game/rewards/CollectionManager.h"
#include "game/rewards/DailyManager.h"
#include "game/rewards/TrophyManager.h"
#include "game/screens/MapManager.h"
#include "game/services/LanguageManager.h"
#include "tests/game/state/StateTest.h"

namespace nursery::testing {
namespace {

// Checks which state reaches the store, when it is written and what a restart brings back. Tests
// change a manager or plant values in the store, then compare the manager's memory with the stored
// keys, often across a restart that makes the managers load again. Trophies, daily days and cards
// are each stored as a group of keys, and the later tests make one key of a group fail to show
// that the group is written whole or not at all. Planted numbers such as 777, 555 or 7 differ from
// what memory holds, so a write shows up as a changed value.
std::string key(const std::string& prefix, int n, const std::string& suffix) {
    return prefix + std::to_string(n) + suffix;
}

// Lists the fifteen keys of the trophy group, trophy1_x to trophy5_open, so that a test can check
// or overwrite the whole group.
std::vector<std::string> trophyKeys() {
    std::vector<std::string> keys;
    for (int id = 1; id <= 5; ++id) {
        for (const char* suffix : {"_x", "_y", "_open"})
            keys.push_back(key("trophy", id, suffix));
    }
    return keys;
}

class PersistenceTest : public StateTest {};

TEST_F(PersistenceTest, FirstLaunchStartsFromTheDefaultsAndStoresOnlyTheDeviceLanguage) {
    launch();

    EXPECT_EQ(AchievementManager::getInstance()->getAchievementNum(), 0);
    EXPECT_EQ(LanguageManager::getInstance()->getCurrentLanguage(), LANGUAGE_ENGLISH);
    // Map entries are open from the first launch, unlike cards, trophies and days, which start
    // closed.
    for (int step = 1; step <= 8; ++step) {
        EXPECT_TRUE(MapManager::getInstance()->getMap(step).open) << "map entry " << step;
    }
    for (int id = 1; id <= 12; ++id) {
        EXPECT_FALSE(CollectionManager::getInstance()->getCollect(id).open) << "card " << id;
    }
    for (int id = 1; id <= 5; ++id) {
        TROPHY_TYPE t = TrophyManager::getInstance()->getTrophy(id);
        EXPECT_FALSE(t.open) << "trophy " << id;
        EXPECT_EQ(t.x, 0);
        EXPECT_EQ(t.y, 0);
    }
    EXPECT_EQ(TrophyManager::getInstance()->getNewOpenTrophy(), 0);
    EXPECT_EQ(DailyManager::getInstance()->getDailyTime(), 0);
    for (const DAILY_TYPE& day : DailyManager::getInstance()->getDailyList()) {
        EXPECT_FALSE(day.open) << "day " << day.day;
    }
    EXPECT_TRUE(OrvoSoundManager::getInstance()->getSoundFlag());

    EXPECT_EQ(store().getIntegerForKey("language", -1), 2);
    // Loading writes nothing else: a later launch still sees the defaults as absent keys.
    for (const std::string& k : trophyKeys())
        EXPECT_FALSE(store().hasKey(k)) << k;
    EXPECT_FALSE(store().hasKey("achievementNum"));
    EXPECT_FALSE(store().hasKey("sound_flag"));
    EXPECT_FALSE(store().hasKey("dailyTime"));
}

TEST_F(PersistenceTest, SharedRunStateStartsFromItsInitialValues) {
    OrvoData* d = OrvoData::getInstance();
    EXPECT_FALSE(d->getBannerSuccess());
    EXPECT_FALSE(d->getFirstHome());
    EXPECT_FALSE(d->getBannerVisible());
    EXPECT_FALSE(d->getBannerClose());
    EXPECT_TRUE(d->getAppList().empty());
    // Bathrobes, hair and shoes start at picture 1; dress, toy and hand-held item at none.
    const std::vector<std::pair<const char*, int>> values = {
        {"YuPao", d->getYuPao()},
        {"YuPaoNan", d->getYuPaoNan()},
        {"DressTouFa", d->getDressTouFa()},
        {"DressLianYiQun", d->getDressLianYiQun()},
        {"DressXieZi", d->getDressXieZi()},
        {"DressWanJu", d->getDressWanJu()},
        {"DressShouChi", d->getDressShouChi()},
        {"DressTouFaNan", d->getDressTouFaNan()},
        {"DressLianYiQunNan", d->getDressLianYiQunNan()},
        {"DressXieZiNan", d->getDressXieZiNan()},
        {"DressShouChiNan", d->getDressShouChiNan()},
    };
    // Matched to the rows above by position. The loop runs to the size of the rows, so a new row
    // needs its number at the same index here, or the read goes past the end.
    const std::vector<int> expected = {1, 1, 1, 0, 1, 0, 0, 1, 0, 1, 0};
    for (size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(values[i].second, expected[i]) << values[i].first;
    }
}

TEST_F(PersistenceTest, RunStateIsNotKeptAcrossARestart) {
    launch();
    // The three values differ from the initial ones (4 against 0, true against false), so a value
    // that survived the restart would be noticed.
    OrvoData::getInstance()->setDressWanJu(4);
    OrvoData::getInstance()->setFirstHome(true);
    OrvoData::getInstance()->setBannerSuccess(true);
    restart();
    EXPECT_EQ(OrvoData::getInstance()->getDressWanJu(), 0);
    EXPECT_FALSE(OrvoData::getInstance()->getFirstHome());
    EXPECT_FALSE(OrvoData::getInstance()->getBannerSuccess());
}

TEST_F(PersistenceTest, StoredValuesReachTheirOwnersAtLaunch) {
    {
        sprout::KeyValueStore& kv = store();
        kv.setIntegerForKey("achievementNum", 30);
        kv.setIntegerForKey("language", 5);
        kv.setBoolForKey("collection7_open", true);
        // Only trophy 3 gets a position, and its negative y shows that the sign survives storing
        // and loading.
        kv.setIntegerForKey("trophy3_x", 120);
        kv.setIntegerForKey("trophy3_y", -40);
        kv.setBoolForKey("trophy3_open", true);
        kv.setIntegerForKey("dailyTime", 14);
        kv.setBoolForKey("daily2_open", true);
        kv.setBoolForKey("sound_flag", false);
    }
    restart();

    EXPECT_EQ(AchievementManager::getInstance()->getAchievementNum(), 30);
    EXPECT_EQ(LanguageManager::getInstance()->getCurrentLanguage(), LANGUAGE_SPANISH);
    EXPECT_EQ(java->countOf("getLanguage"), 0u) << "a stored language is used without asking";
    EXPECT_TRUE(CollectionManager::getInstance()->getCollect(7).open);
    EXPECT_FALSE(CollectionManager::getInstance()->getCollect(6).open);
    TROPHY_TYPE t3 = TrophyManager::getInstance()->getTrophy(3);
    EXPECT_TRUE(t3.open);
    EXPECT_EQ(t3.x, 120);
    EXPECT_EQ(t3.y, -40);
    EXPECT_FALSE(TrophyManager::getInstance()->getTrophy(2).open);
    EXPECT_EQ(TrophyManager::getInstance()->getNewOpenTrophy(), 0) << "celebrations are not kept";
    EXPECT_EQ(DailyManager::getInstance()->getDailyTime(), 14);
    // The list counts from 0, so element 1 is day 2, the stored one, and element 0 is day 1, which
    // has no key and stays closed.
    EXPECT_TRUE(DailyManager::getInstance()->getDailyList()[1].open);
    EXPECT_FALSE(DailyManager::getInstance()->getDailyList()[0].open);
    EXPECT_FALSE(OrvoSoundManager::getInstance()->getSoundFlag());
}

TEST_F(PersistenceTest, WinningTrophyFourRewritesEveryTrophyKey) {
    launch();
    // Gives the group a position other than 0, so the write below has to carry the values of
    // trophies that are not being opened.
    TrophyManager::getInstance()->changeTrophyPosition(2, 300, 200);
    // Stale values in the store that memory does not hold: the write must replace all of them.
    for (const std::string& k : trophyKeys())
        store().setIntegerForKey(k, 777);

    // Opening one trophy writes all fifteen keys from memory. Had it written only trophy4_open,
    // the loop below would still find 777 for the other trophies.
    TrophyManager::getInstance()->onOpenTrophy(4);

    for (int id = 1; id <= 5; ++id) {
        TROPHY_TYPE t = TrophyManager::getInstance()->getTrophy(id);
        EXPECT_EQ(store().getIntegerForKey(key("trophy", id, "_x"), -1), t.x) << "trophy " << id;
        EXPECT_EQ(store().getIntegerForKey(key("trophy", id, "_y"), -1), t.y) << "trophy " << id;
        // The default is true so that a missing key of a closed trophy fails: false has to be
        // written, not left out.
        EXPECT_EQ(store().getBoolForKey(key("trophy", id, "_open"), true), id == 4)
            << "trophy " << id;
    }
    EXPECT_EQ(store().getIntegerForKey("trophy2_x", -1), 300);
    EXPECT_EQ(TrophyManager::getInstance()->getNewOpenTrophy(), 4);

    restart();
    EXPECT_TRUE(TrophyManager::getInstance()->getTrophy(4).open);
    EXPECT_EQ(TrophyManager::getInstance()->getTrophy(2).x, 300);
    EXPECT_EQ(TrophyManager::getInstance()->getTrophy(2).y, 200);
}

TEST_F(PersistenceTest, OpeningAnOpenTrophyChangesNothing) {
    launch();
    // The first opening marks trophy 1 as waiting. The mark is cleared on the next line so that a
    // second one would show.
    TrophyManager::getInstance()->onOpenTrophy(1);
    TrophyManager::getInstance()->setNewOpenTrophy(0);
    // Memory holds 0 for this key, so a group write would replace the 555.
    store().setIntegerForKey("trophy5_x", 555);

    TrophyManager::getInstance()->onOpenTrophy(1);

    EXPECT_EQ(TrophyManager::getInstance()->getNewOpenTrophy(), 0);
    EXPECT_EQ(store().getIntegerForKey("trophy5_x", -1), 555) << "nothing was written";
}

TEST_F(PersistenceTest, UnknownTrophyIdsAreIgnored) {
    launch();
    // 6 and 0 lie just outside the ids 1 to 5, one at each end.
    TrophyManager::getInstance()->onOpenTrophy(6);
    TrophyManager::getInstance()->changeTrophyPosition(0, 5, 5);
    EXPECT_EQ(TrophyManager::getInstance()->getNewOpenTrophy(), 0);
    EXPECT_FALSE(store().hasKey("trophy6_open"));
    // Covers two cases: id 0 must not land on trophy 1, and no group write may have run, since
    // that would have created this key.
    EXPECT_FALSE(store().hasKey("trophy1_x"));
    // An unknown id gives a closed record at 0, 0 that carries the number asked for, so callers
    // need no separate check for a missing trophy.
    TROPHY_TYPE none = TrophyManager::getInstance()->getTrophy(9);
    EXPECT_EQ(none.id, 9);
    EXPECT_FALSE(none.open);
    EXPECT_EQ(none.x, 0);
    EXPECT_EQ(none.y, 0);
}

TEST_F(PersistenceTest, TheTrophyGateHandsAWaitingTrophyToItsPresenterOnce) {
    launch();
    int shown = 0;
    TrophyManager* trophies = TrophyManager::getInstance();
    // The presenter clears the waiting trophy itself. That is why the second query after the
    // opening finds nothing waiting, returns false and leaves the count at 1.
    trophies->setOpenTrophyPresenter([&] {
        ++shown;
        trophies->setNewOpenTrophy(0);
    });
    EXPECT_FALSE(trophies->getIsNewOpenTrophy());
    trophies->onOpenTrophy(2);
    EXPECT_TRUE(trophies->getIsNewOpenTrophy());
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(trophies->getIsNewOpenTrophy()) << "celebrated once";
    EXPECT_EQ(shown, 1);
}

TEST_F(PersistenceTest, WithoutACelebrationTheGateLetsTheChangeGoOn) {
    launch();
    // No presenter is set in this test. The gate then answers false, so its caller is not held up,
    // and trophy 3 stays noted as waiting.
    TrophyManager::getInstance()->onOpenTrophy(3);
    EXPECT_FALSE(TrophyManager::getInstance()->getIsNewOpenTrophy());
    EXPECT_EQ(TrophyManager::getInstance()->getNewOpenTrophy(), 3) << "the trophy keeps waiting";
}

TEST_F(PersistenceTest, AchievementPointsAreSavedOnEveryAddition) {
    launch();
    AchievementManager::getInstance()->addAchievementNum(10, 0, 0, 0, 0);
    // Only the first number counts towards the points: 10 + 20 gives 30, and the two fives change
    // nothing.
    AchievementManager::getInstance()->addAchievementNum(20, 5, 5, 0, 0);
    EXPECT_EQ(store().getIntegerForKey("achievementNum", -1), 30);
    restart();
    EXPECT_EQ(AchievementManager::getInstance()->getAchievementNum(), 30);
}

TEST_F(PersistenceTest, CollectionFlagsAreWrittenForEveryCard) {
    launch();
    CollectionManager::getInstance()->setCollect(COLLECT_TYPE{5, true});
    OrvoLocalManager::getInstance()->onWriteLocal_Collect();
    for (int id = 1; id <= 12; ++id) {
        // A closed card has to have its key as well. Reading the flag alone could not tell a
        // stored false from a missing key, so the key is checked first.
        ASSERT_TRUE(store().hasKey(key("collection", id, "_open"))) << "card " << id;
        EXPECT_EQ(store().getBoolForKey(key("collection", id, "_open")), id == 5);
    }
    restart();
    EXPECT_TRUE(CollectionManager::getInstance()->getCollect(5).open);
}

// A store write that fails in the middle of a group: the test puts a trigger into the store's
// file that refuses one key, the way a full disk or an I/O error would stop a write half-way.
class GroupAtomicityTest : public StateTest {
  protected:
    // Adds the triggers through a connection of its own. They become part of the database file, so
    // they also act on writes made through the game's connection. ABORT undoes only the statement
    // that failed; rows written earlier in the same transaction stay until the writer rolls back,
    // and that rollback is what the tests look for.
    void poisonKey(const std::string& poisoned) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(storePath().c_str(), &db), SQLITE_OK);
        // Both events are needed: a key that is new arrives as an insert, while an existing one
        // may be changed by an update. The event also ends the trigger's name, which gives
        // refuse_INSERT and refuse_UPDATE.
        for (const char* when : {"INSERT", "UPDATE"}) {
            // The WHEN clause limits the refusal to one key, so with trophy3_y poisoned a write of
            // trophy1_x still goes through and the group really stops part-way.
            std::string sql = std::string("CREATE TRIGGER refuse_") + when + " BEFORE " + when +
                              " ON kv WHEN NEW.key = '" + poisoned +
                              "' BEGIN SELECT RAISE(ABORT, 'refused'); END;";
            char* err = nullptr;
            ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK)
                << (err ? err : "");
        }
        sqlite3_close(db);
    }
    // Has to run before the next poisonKey on the same file, because creating a trigger under a
    // name that exists is an error. The names dropped here must match those built in poisonKey.
    void curePoison() {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(storePath().c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "DROP TRIGGER refuse_INSERT; DROP TRIGGER refuse_UPDATE;", nullptr,
                     nullptr, nullptr);
        sqlite3_close(db);
    }
    // What another process would read from the file now.
    int storedInt(const std::string& k) {
        // A fresh connection sees only what was committed, so rows of an unfinished transaction do
        // not count as stored. The result -1 stands for a missing key.
        sprout::KeyValueStore other(storePath());
        return other.getIntegerForKey(k, -1);
    }
};

// One row per way of writing a group: change is the game action whose save is made to fail, and
// rewrite is the plain group write tried after the cure. Both are plain function pointers, so the
// lambdas in the table cannot capture anything.
struct GroupCase {
    const char* name;
    std::vector<std::string> keys;  // every key of the group
    std::string poisoned;           // refused part-way through
    void (*change)();
    void (*rewrite)();
};

TEST_F(GroupAtomicityTest, AGroupThatFailsPartWayLeavesEveryOldValue) {
    std::vector<std::string> daily = {"dailyTime"};
    // The daily group has eight keys: the date and one flag for each of the seven days.
    for (int d = 1; d <= 7; ++d)
        daily.push_back(key("daily", d, "_open"));
    std::vector<std::string> cards;
    for (int id = 1; id <= 12; ++id)
        cards.push_back(key("collection", id, "_open"));

    // The refused keys sit at different depths. In the order listed, trophy3_y is the eighth of
    // fifteen and daily4_open the fifth of eight, while trophy5_open and collection12_open come
    // last, when the rest of the group may already be written.
    const std::vector<GroupCase> cases = {
        {"trophy", trophyKeys(), "trophy3_y", [] { TrophyManager::getInstance()->onOpenTrophy(1); },
         [] { OrvoLocalManager::getInstance()->onWriteLocal_Trophy(); }},
        {"trophy position", trophyKeys(), "trophy5_open",
         [] { TrophyManager::getInstance()->changeTrophyPosition(1, 40, 50); },
         [] { OrvoLocalManager::getInstance()->onWriteLocal_Trophy(); }},
        {"daily", daily, "daily4_open", [] { DailyManager::getInstance()->onOpenDailyView(9); },
         [] { OrvoLocalManager::getInstance()->onWriteLocal_Daily(); }},
        {"collection", cards, "collection12_open",
         [] {
             // The card action takes two steps, the change in memory and then the write, while the
             // trophy and daily actions above save by themselves.
             CollectionManager::getInstance()->setCollect(COLLECT_TYPE{1, true});
             OrvoLocalManager::getInstance()->onWriteLocal_Collect();
         },
         [] { OrvoLocalManager::getInstance()->onWriteLocal_Collect(); }},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The restart has to come before the sevens are planted. Loading afterwards would bring
        // them into memory, and the rewrite at the end could store 7 again.
        restart();
        // Old values: every key of the group holds 7 (bools are read back as numbers here).
        for (const std::string& k : c.keys)
            store().setIntegerForKey(k, 7);
        poisonKey(c.poisoned);
        // Drops the messages of earlier cases, so the one found below belongs to this failure.
        logLines.clear();

        c.change();

        for (const std::string& k : c.keys)
            EXPECT_EQ(storedInt(k), 7) << k;
        EXPECT_TRUE(logged("could not be saved")) << "a failed save is logged";

        // The next write of the group stores it whole again.
        curePoison();
        // Memory kept the change although the save failed, so writing the group again replaces
        // every 7. In the daily case, for example, dailyTime becomes 9 and the flags become 0 or
        // 1.
        c.rewrite();
        for (const std::string& k : c.keys)
            EXPECT_NE(storedInt(k), 7) << k;
    }
}

TEST_F(GroupAtomicityTest, ASingleKeyGroupThatFailsKeepsTheOldValue) {
    launch();
    // Stores false first, so that the refused write has an old value to leave in place.
    OrvoSoundManager::getInstance()->onStopSound();
    poisonKey("sound_flag");
    OrvoSoundManager::getInstance()->onPlaySound();
    // A stored false reads as 0 here, while -1 would mean that the key had gone.
    EXPECT_EQ(storedInt("sound_flag"), 0);
    EXPECT_TRUE(OrvoSoundManager::getInstance()->getSoundFlag()) << "memory stays the truth";
}

}  // namespace
}  // namespace nursery::testing
