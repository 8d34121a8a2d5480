#include "game/services/PingFenManager.h"

#include <new>

#include "engine/storage/KeyValueStore.h"
#include "game/framework/OrvoProcessState.h"
#include "game/framework/OrvoStage.h"
#include "game/services/PingFenView.h"

namespace {
PingFenManager* gManager = nullptr;
}

PingFenManager* PingFenManager::getInstance() {
    [[maybe_unused]] static const bool registered =
        OrvoProcessState::add("PingFenManager", &PingFenManager::destroyInstance);
    if (!gManager) gManager = new (std::nothrow) PingFenManager();
    return gManager;
}

void PingFenManager::destroyInstance() {
    delete gManager;
    gManager = nullptr;
}

bool PingFenManager::check_add_pingfen() {
    const int32_t visits = count_;
    ++count_;
    if (visits <= 1) return false;
    count_ = 0;
    if (sprout::KeyValueStore::getInstance().getBoolForKey(kDoneKey, false)) return false;
    PingFenView* prompt = PingFenView::create();
    OrvoBaseView* layer = OrvoStage::getPopupLayer();
    if (!prompt || !layer) return false;
    layer->addChild(prompt);
    return true;
}
