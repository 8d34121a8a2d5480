/*
 * Turns a finished activity into a trophy, a card and points, and puts off the trophy's
 * celebration until the next arrival home. onSceneEntered() starts a new visit,
 * onActivityFinished() awards once in it and parks a newly won trophy in gPendingTrophy, and
 * onArriveHome() gives that trophy back to TrophyManager, whose presenter shows it. The presenter
 * must be installed before then, or no celebration comes up.
 */
#include "game/rewards/RewardLoop.h"

#include "engine/scene/Node.h"
#include "game/framework/OrvoProcessState.h"
#include "game/framework/OrvoStage.h"
#include "game/rewards/AchievementManager.h"
#include "game/rewards/CollectionManager.h"
#include "game/rewards/DailyView.h"
#include "game/rewards/TrophyManager.h"
#include "game/rewards/TrophyOpenView.h"

namespace {
bool gAwardedThisVisit = false;
int gPendingTrophy = 0;
CURRENTSCENE gCurrent = SCENE_NONE;
CURRENTSCENE gPrevious = SCENE_NONE;

// What the loop remembers goes with the game's process state.
void registerState() {
    [[maybe_unused]] static const bool registered = OrvoProcessState::add("RewardLoop", [] {
        gAwardedThisVisit = false;
        gPendingTrophy = 0;
        gCurrent = gPrevious = SCENE_NONE;
    });
}
}  // namespace

int RewardLoop::getTrophyForScene(CURRENTSCENE scene) {
    switch (scene) {
        case SCENE_PLAY:
            return 1;
        case SCENE_BATHE:
            return 2;
        case SCENE_REPAIR_NV:
        case SCENE_REPAIR_NAN:
            return 3;
        case SCENE_MAKECLOTHES:
            return 4;
        case SCENE_DRESSUP:
            return 5;
        default:
            return 0;
    }
}

void RewardLoop::onActivityFinished(CURRENTSCENE scene, sprout::Node* at) {
    registerState();
    const int trophy = getTrophyForScene(scene);
    // A screen without a trophy returns before the flag is set, and earns no card or points
    // either.
    if (trophy == 0 || gAwardedThisVisit) return;
    gAwardedThisVisit = true;
    TrophyManager* trophies = TrophyManager::getInstance();
    trophies->onOpenTrophy(trophy);
    // The mark moves from the manager into gPendingTrophy, because getIsNewOpenTrophy() would
    // start the celebration for any caller while it stood. A trophy that was already open sets no
    // new mark, but the card and points below are still given.
    if (trophies->getNewOpenTrophy() == trophy) {
        gPendingTrophy = trophy;
        trophies->setNewOpenTrophy(0);
    }
    CollectionManager::getInstance()->openNextCollect();
    int x = 0, y = 0;
    if (at) {
        const sprout::Vec2 p = at->convertToWorldSpaceAR(sprout::Vec2(0.f, 0.f));
        x = static_cast<int>(p.x);
        y = static_cast<int>(p.y);
    }
    AchievementManager::getInstance()->addAchievementNum(kActivityPoints, x, y, x, y);
}

void RewardLoop::onSceneEntered(CURRENTSCENE scene) {
    registerState();
    gAwardedThisVisit = false;
    gPrevious = gCurrent;
    gCurrent = scene;
}

int RewardLoop::getPendingTrophy() {
    return gPendingTrophy;
}

bool RewardLoop::onArriveHome() {
    if (gPendingTrophy > 0) {
        TrophyManager* trophies = TrophyManager::getInstance();
        trophies->setNewOpenTrophy(gPendingTrophy);
        gPendingTrophy = 0;
        // Without a presenter this is false: the mark stays with the manager, where the trophy
        // room can still pick it up, and the calendar gets its turn.
        if (trophies->getIsNewOpenTrophy()) return true;
    }
    // Counts on onSceneEntered() having run for home already: coming back from SCENE_PLAY,
    // gPrevious is SCENE_PLAY and the calendar may be offered.
    if (gPrevious == SCENE_NONE || gPrevious == SCENE_LOGO) return false;
    return DailyView::offerToday();
}

void RewardLoop::installTrophyPresenter() {
    // The layer is looked up when a celebration starts, not here, so the presenter is not tied to
    // one screen's layer. The manager holds the presenter, so a manager created anew needs it
    // installed again.
    TrophyManager::getInstance()->setOpenTrophyPresenter([] {
        OrvoBaseView* popups = OrvoStage::getPopupLayer();
        if (!popups) return;
        if (TrophyOpenView* view = TrophyOpenView::create()) popups->addChild(view);
    });
}
