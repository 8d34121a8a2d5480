/*
 * Turns a running total of points into a place on a ladder of levels. Only the total is stored;
 * the next level is found afresh on each query by walking the list, so replacing the list or the
 * total needs no other update. Getting the instance for the first time also hooks the item check
 * into the kit's lists.
 */
#include "game/rewards/AchievementManager.h"

#include <new>

#include "engine/scene/Node.h"
#include "game/framework/OrvoLocalManager.h"
#include "game/framework/OrvoProcessState.h"
#include "game/framework/OrvoRewardHooks.h"

namespace {
AchievementManager* gAchievementManager = nullptr;
}

AchievementManager* AchievementManager::getInstance() {
    [[maybe_unused]] static const bool registered =
        OrvoProcessState::add("AchievementManager", &AchievementManager::destroyInstance);
    // The kit's lists ask whether an item is still held back.
    [[maybe_unused]] static const bool answersLocks = [] {
        // Asks getInstance() on each call instead of holding a pointer, so the hook, set once per
        // process, still works after destroyInstance().
        OrvoRewardHooks::setItemLock([](const std::string& name, int number) {
            return AchievementManager::getInstance()->getItemIsLock(name, number);
        });
        return true;
    }();
    if (!gAchievementManager) gAchievementManager = new (std::nothrow) AchievementManager();
    return gAchievementManager;
}

void AchievementManager::destroyInstance() {
    delete gAchievementManager;
    gAchievementManager = nullptr;
}

AchievementManager::AchievementManager() {
    onInitAchievement();
}

void AchievementManager::onInitAchievement() {
    levels_.clear();
}

void AchievementManager::addAchievementNum(int points, int x, int y, int fromX, int fromY) {
    // Points only grow; the sum is kept from overflowing a 32-bit count.
    long long sum = static_cast<long long>(getAchievementNum()) + points;
    // For example 2147483000 + 1000 = 2147484000 fits the wide sum and is cut to 2147483647.
    if (sum > INT32_MAX) sum = INT32_MAX;
    if (sum < 0) sum = 0;
    // The level-up celebration and the title bar's flight belong to the achievement screens;
    // with an empty ladder no level is ever passed.
    setAchievementNum(static_cast<int32_t>(sum));
    OrvoLocalManager::getInstance()->onWriteLocal_Achievement();
}

// Takes each level's num off the total in turn: with levels of 10, 20 and 30 and 25 points, 10 is
// passed, 15 is left, and the second level is returned with base 10. Exactly 10 points already
// pass the first level. The pointer refers into levels_ and is invalid once the list is replaced.
const ACHIEVEMENT_TYPE* AchievementManager::nextLevel(int* base) {
    long long remaining = getAchievementNum();
    long long passed = 0;
    for (const ACHIEVEMENT_TYPE& level : levels_) {
        if (remaining < level.num) {
            if (base) *base = static_cast<int>(passed);
            return &level;
        }
        remaining -= level.num;
        passed += level.num;
    }
    if (base) *base = 0;
    return nullptr;
}

int AchievementManager::getNextAchievementID() {
    const ACHIEVEMENT_TYPE* level = nextLevel(nullptr);
    return level ? level->id : 0;
}

int AchievementManager::getNextAchievementNum() {
    const ACHIEVEMENT_TYPE* level = nextLevel(nullptr);
    return level ? level->num : 0;
}

int AchievementManager::getAchievementMaxNum() {
    int base = 0;
    nextLevel(&base);
    return base;
}

int AchievementManager::getIsAchievenmentNode(std::string name, int number) {
    for (size_t i = 0; i < levels_.size(); ++i) {
        if (levels_[i].name == name && levels_[i].number == number) return static_cast<int>(i) + 1;
    }
    return 0;
}

bool AchievementManager::getItemIsLock(const std::string& name, int number) {
    int position = getIsAchievenmentNode(name, number);
    // Has to come before the lookup, since 0 - 1 as a size_t would index far past the list.
    if (position == 0) return false;
    return levels_[static_cast<size_t>(position) - 1].id >= getNextAchievementID();
}

bool AchievementManager::getNodeIsLock(sprout::Node* node) {
    if (!node) return false;
    return getItemIsLock(node->getName(), node->getTag());
}
