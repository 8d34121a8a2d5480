/*
 * Holds the collection cards in memory as one lazily created instance and hands out copies of them
 * by id. The first getInstance() call also registers the teardown with OrvoProcessState and the
 * listener for used tools.
 */
#include "game/rewards/CollectionManager.h"

#include <new>

#include "game/framework/OrvoProcessState.h"
#include "game/framework/OrvoRewardHooks.h"

namespace {
CollectionManager* gCollectionManager = nullptr;
constexpr int kCardCount = 12;
}  // namespace

CollectionManager* CollectionManager::getInstance() {
    [[maybe_unused]] static const bool registered =
        OrvoProcessState::add("CollectionManager", &CollectionManager::destroyInstance);
    // The kit's tools and lists report each use.
    [[maybe_unused]] static const bool hearsTools = [] {
        // The callback asks for the instance at each call instead of keeping a pointer, so it
        // still works after destroyInstance() has deleted the manager.
        OrvoRewardHooks::setOnToolUsed([] { CollectionManager::getInstance()->onOpenCollect(); });
        return true;
    }();
    if (!gCollectionManager) gCollectionManager = new (std::nothrow) CollectionManager();
    return gCollectionManager;
}

void CollectionManager::destroyInstance() {
    delete gCollectionManager;
    gCollectionManager = nullptr;
}

CollectionManager::CollectionManager() {
    // setCollect() only replaces cards already in the list, so all ids must exist before saved
    // ones are loaded.
    for (int id = 1; id <= kCardCount; ++id)
        cards_.push_back(COLLECT_TYPE{id, false});
}

COLLECT_TYPE CollectionManager::getCollect(int id) const {
    for (const COLLECT_TYPE& card : cards_) {
        if (card.id == id) return card;
    }
    return COLLECT_TYPE{id, false};
}

void CollectionManager::onOpenCollect() {}

void CollectionManager::setCollect(const COLLECT_TYPE& card) {
    for (COLLECT_TYPE& own : cards_) {
        if (own.id == card.id) {
            own = card;
            return;
        }
    }
}
