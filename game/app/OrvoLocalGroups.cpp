/*
 * Ties game state to the key-value store by giving OrvoLocalManager a name, a loader and a saver
 * for each group. A loader reads the store, uses a default where a key is absent and pushes the
 * value into its manager; a saver copies the manager's current value back under the same key. The
 * map passes a null saver because its loader reads nothing from the store. The lambdas capture
 * nothing and look their manager up only when they run, so it need not exist yet at registration.
 */
#include "game/app/OrvoLocalGroups.h"

#include "engine/storage/KeyValueStore.h"
#include "game/framework/OrvoLocalManager.h"
#include "game/framework/OrvoSoundManager.h"
#include "game/rewards/AchievementManager.h"
#include "game/rewards/CollectionManager.h"
#include "game/rewards/DailyManager.h"
#include "game/rewards/TrophyManager.h"
#include "game/screens/MapManager.h"
#include "game/services/LanguageManager.h"

namespace {

using Store = sprout::KeyValueStore;

// Loaders and savers both build their numbered keys here, so a record is found again only if both
// sides pass the same prefix, number and suffix. Changing one of them on one side alone would
// leave the saved value unread.
std::string key(const char* prefix, int number, const char* suffix) {
    return OrvoLocalManager::recordKey(prefix, number, suffix);
}

}  // namespace

void registerLocalGroups() {
    OrvoLocalManager::addGroup({"achievement",
                                [](Store& kv) {
                                    AchievementManager::getInstance()->setAchievementNum(
                                        kv.getIntegerForKey("achievementNum", 0));
                                },
                                [](Store& kv) {
                                    kv.setIntegerForKey(
                                        "achievementNum",
                                        AchievementManager::getInstance()->getAchievementNum());
                                }});

    OrvoLocalManager::addGroup(
        {"language",
         [](Store& kv) {
             // The language is stored as its enumerator's number, so renumbering LANGUAGE_TYPE
             // would change the meaning of existing saves. With no stored key, the enumerator
             // numbered 0 is used.
             LanguageManager::getInstance()->setCurrentLanguage(
                 static_cast<LANGUAGE_TYPE>(kv.getIntegerForKey("language", 0)));
         },
         [](Store& kv) {
             kv.setIntegerForKey("language", LanguageManager::getInstance()->getCurrentLanguage());
         }});

    // Nothing about the map is stored: every step is open from the first launch on.
    OrvoLocalManager::addGroup(
        {"map", [](Store&) { MapManager::getInstance()->onOpenAllMap(); }, nullptr});

    OrvoLocalManager::addGroup(
        {"collection",
         [](Store& kv) {
             CollectionManager* collection = CollectionManager::getInstance();
             // The loop variable is a copy, so setting open alone would not reach the manager;
             // setCollect hands the changed record back.
             for (COLLECT_TYPE card : collection->getCollectList()) {
                 card.open = kv.getBoolForKey(key("collection", card.id, "_open"), false);
                 collection->setCollect(card);
             }
         },
         [](Store& kv) {
             // Closed cards are written too, so a false replaces an earlier true in the store.
             for (const COLLECT_TYPE& card : CollectionManager::getInstance()->getCollectList())
                 kv.setBoolForKey(key("collection", card.id, "_open"), card.open);
         }});

    OrvoLocalManager::addGroup(
        {"trophy",
         [](Store& kv) {
             TrophyManager* trophies = TrophyManager::getInstance();
             // All three values are read into the copy before setTrophy, so the manager gets
             // position and state together. A trophy with nothing stored goes in at x 0, y 0 and
             // closed.
             for (TROPHY_TYPE trophy : trophies->getTrophyList()) {
                 trophy.x = kv.getIntegerForKey(key("trophy", trophy.id, "_x"), 0);
                 trophy.y = kv.getIntegerForKey(key("trophy", trophy.id, "_y"), 0);
                 trophy.open = kv.getBoolForKey(key("trophy", trophy.id, "_open"), false);
                 trophies->setTrophy(trophy);
             }
         },
         [](Store& kv) {
             for (const TROPHY_TYPE& trophy : TrophyManager::getInstance()->getTrophyList()) {
                 kv.setIntegerForKey(key("trophy", trophy.id, "_x"), trophy.x);
                 kv.setIntegerForKey(key("trophy", trophy.id, "_y"), trophy.y);
                 kv.setBoolForKey(key("trophy", trophy.id, "_open"), trophy.open);
             }
         }});

    OrvoLocalManager::addGroup({"daily",
                                [](Store& kv) {
                                    DailyManager* daily = DailyManager::getInstance();
                                    daily->setDailyTime(kv.getIntegerForKey("dailyTime", 0));
                                    // Days are keyed by their own number and not by their place in
                                    // the list: reordering the list keeps saves valid, renumbering
                                    // a day does not.
                                    for (DAILY_TYPE day : daily->getDailyList()) {
                                        day.open =
                                            kv.getBoolForKey(key("daily", day.day, "_open"), false);
                                        daily->setDaily(day);
                                    }
                                },
                                [](Store& kv) {
                                    DailyManager* daily = DailyManager::getInstance();
                                    kv.setIntegerForKey("dailyTime", daily->getDailyTime());
                                    for (const DAILY_TYPE& day : daily->getDailyList())
                                        kv.setBoolForKey(key("daily", day.day, "_open"), day.open);
                                }});

    OrvoLocalManager::addGroup(
        {"sound",
         [](Store& kv) {
             // The default here is true, unlike the open flags: with no stored choice the sound
             // starts switched on.
             OrvoSoundManager::getInstance()->setSoundFlag(kv.getBoolForKey("sound_flag", true));
         },
         [](Store& kv) {
             kv.setBoolForKey("sound_flag", OrvoSoundManager::getInstance()->getSoundFlag());
         }});
}
