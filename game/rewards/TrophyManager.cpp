/*
 * Keeps the trophy records and the mark of the one that awaits its celebration. onOpenTrophy()
 * opens the record, sets the mark and then saves; getIsNewOpenTrophy() acts on the mark but leaves
 * it set, because the celebration reads it to know which trophy to show. The constructor makes
 * blank records only, so saved ones have to be put in through setTrophy().
 */
#include "game/rewards/TrophyManager.h"

#include <new>

#include "game/framework/OrvoLocalManager.h"
#include "game/framework/OrvoProcessState.h"

namespace {
TrophyManager* gTrophyManager = nullptr;
// Ids run from 1 to this count. RewardLoop::getTrophyForScene() and the script keys in TrophyView
// spell out 1 to 5 themselves, so a change here concerns them too.
constexpr int kTrophyCount = 5;
}  // namespace

TrophyManager* TrophyManager::getInstance() {
    [[maybe_unused]] static const bool registered =
        OrvoProcessState::add("TrophyManager", &TrophyManager::destroyInstance);
    if (!gTrophyManager) gTrophyManager = new (std::nothrow) TrophyManager();
    return gTrophyManager;
}

void TrophyManager::destroyInstance() {
    delete gTrophyManager;
    gTrophyManager = nullptr;
}

TrophyManager::TrophyManager() {
    onInitTrophy();
}

void TrophyManager::onInitTrophy() {
    trophies_.clear();
    for (int id = 1; id <= kTrophyCount; ++id)
        trophies_.push_back(TROPHY_TYPE{id, 0, 0, false});
}

// The pointer leads into the vector, so it must not be kept across onInitTrophy(), which rebuilds
// the list.
TROPHY_TYPE* TrophyManager::find(int id) {
    for (TROPHY_TYPE& trophy : trophies_) {
        if (trophy.id == id) return &trophy;
    }
    return nullptr;
}

void TrophyManager::onOpenTrophy(int id) {
    TROPHY_TYPE* trophy = find(id);
    if (!trophy || trophy->open) return;
    trophy->open = true;
    setNewOpenTrophy(id);
    OrvoLocalManager::getInstance()->onWriteLocal_Trophy();
}

void TrophyManager::changeTrophyPosition(int id, int x, int y) {
    TROPHY_TYPE* trophy = find(id);
    if (!trophy) return;
    trophy->x = x;
    trophy->y = y;
    OrvoLocalManager::getInstance()->onWriteLocal_Trophy();
}

TROPHY_TYPE TrophyManager::getTrophy(int id) const {
    for (const TROPHY_TYPE& trophy : trophies_) {
        if (trophy.id == id) return trophy;
    }
    return TROPHY_TYPE{id, 0, 0, false};
}

bool TrophyManager::getIsNewOpenTrophy() {
    if (getNewOpenTrophy() < 1 || !openPresenter_) return false;
    openPresenter_();
    return true;
}

void TrophyManager::setTrophy(const TROPHY_TYPE& trophy) {
    if (TROPHY_TYPE* own = find(trophy.id)) *own = trophy;
}
