#include "game/framework/OrvoLocalManager.h"

#include <new>

#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/framework/OrvoData.h"
#include "game/framework/OrvoProcessState.h"
#include "game/framework/OrvoScreenManager.h"
#include "game/framework/OrvoSoundManager.h"
#include "game/rewards/AchievementManager.h"
#include "game/rewards/CollectionManager.h"
#include "game/rewards/DailyManager.h"
#include "game/rewards/TrophyManager.h"
#include "game/screens/LanguageManager.h"
#include "game/screens/MapManager.h"
#include "game/services/OrvoSDKManager.h"

namespace {

OrvoLocalManager* gLocalManager = nullptr;

sprout::KeyValueStore& store() {
    return sprout::KeyValueStore::getInstance();
}

std::string recordKey(const char* prefix, int number, const char* suffix) {
    return prefix + std::to_string(number) + suffix;
}

}  // namespace

OrvoLocalManager* OrvoLocalManager::getInstance() {
    // The store it reads and writes is opened again by the next process.
    [[maybe_unused]] static const bool registered =
        OrvoProcessState::add("KeyValueStore", [] { sprout::KeyValueStore::destroyInstance(); });
    if (!gLocalManager) gLocalManager = new (std::nothrow) OrvoLocalManager();
    return gLocalManager;
}

void OrvoLocalManager::onReadLocal() {
    sprout::KeyValueStore& kv = store();

    AchievementManager::getInstance()->setAchievementNum(kv.getIntegerForKey("achievementNum", 0));

    LanguageManager::getInstance()->setCurrentLanguage(
        static_cast<LANGUAGE_TYPE>(kv.getIntegerForKey("language", 0)));

    MapManager::getInstance()->onOpenAllMap();

    CollectionManager* collection = CollectionManager::getInstance();
    for (COLLECT_TYPE card : collection->getCollectList()) {
        card.open = kv.getBoolForKey(recordKey("collection", card.id, "_open"), false);
        collection->setCollect(card);
    }

    TrophyManager* trophies = TrophyManager::getInstance();
    for (TROPHY_TYPE trophy : trophies->getTrophyList()) {
        trophy.x = kv.getIntegerForKey(recordKey("trophy", trophy.id, "_x"), 0);
        trophy.y = kv.getIntegerForKey(recordKey("trophy", trophy.id, "_y"), 0);
        trophy.open = kv.getBoolForKey(recordKey("trophy", trophy.id, "_open"), false);
        trophies->setTrophy(trophy);
    }

    DailyManager* daily = DailyManager::getInstance();
    daily->setDailyTime(kv.getIntegerForKey("dailyTime", 0));
    for (DAILY_TYPE day : daily->getDailyList()) {
        day.open = kv.getBoolForKey(recordKey("daily", day.day, "_open"), false);
        daily->setDaily(day);
    }

    OrvoSoundManager::getInstance()->setSoundFlag(kv.getBoolForKey("sound_flag", true));
}

void OrvoLocalManager::commit(const char* group) {
    if (!store().commitGroup()) {
        sprout::log("local: the %s keys could not be saved; the store keeps their previous values",
                    group);
    }
}

void OrvoLocalManager::onWriteLocal_Achievement() {
    store().beginGroup();
    store().setIntegerForKey("achievementNum",
                             AchievementManager::getInstance()->getAchievementNum());
    commit("achievement");
}

void OrvoLocalManager::onWriteLocal_Language() {
    store().beginGroup();
    store().setIntegerForKey("language", LanguageManager::getInstance()->getCurrentLanguage());
    commit("language");
}

void OrvoLocalManager::onWriteLocal_Collect() {
    sprout::KeyValueStore& kv = store();
    kv.beginGroup();
    for (const COLLECT_TYPE& card : CollectionManager::getInstance()->getCollectList()) {
        kv.setBoolForKey(recordKey("collection", card.id, "_open"), card.open);
    }
    commit("collection");
}

void OrvoLocalManager::onWriteLocal_Trophy() {
    sprout::KeyValueStore& kv = store();
    kv.beginGroup();
    for (const TROPHY_TYPE& trophy : TrophyManager::getInstance()->getTrophyList()) {
        kv.setIntegerForKey(recordKey("trophy", trophy.id, "_x"), trophy.x);
        kv.setIntegerForKey(recordKey("trophy", trophy.id, "_y"), trophy.y);
        kv.setBoolForKey(recordKey("trophy", trophy.id, "_open"), trophy.open);
    }
    commit("trophy");
}

void OrvoLocalManager::onWriteLocal_Daily() {
    sprout::KeyValueStore& kv = store();
    DailyManager* daily = DailyManager::getInstance();
    kv.beginGroup();
    kv.setIntegerForKey("dailyTime", daily->getDailyTime());
    for (const DAILY_TYPE& day : daily->getDailyList()) {
        kv.setBoolForKey(recordKey("daily", day.day, "_open"), day.open);
    }
    commit("daily");
}

void OrvoLocalManager::onWriteLocal_Sound() {
    store().beginGroup();
    store().setBoolForKey("sound_flag", OrvoSoundManager::getInstance()->getSoundFlag());
    commit("sound");
}

void OrvoLocalManager::resetForRestart() {
    OrvoProcessState::resetAll();
    sprout::KeyValueStore::destroyInstance();
}
