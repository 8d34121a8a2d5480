/*
 * Keeps the single pop-up layer, registers it with OrvoStage and switches the banner off and on
 * around certain pop-ups. addHideBannerUI records whether the banner was showing, and
 * removeHideBannerUI relies on that record, so the two are called as a pair.
 */
#include "game/app/OrvoUiLayer.h"

#include <new>

#include "game/framework/OrvoData.h"
#include "game/framework/OrvoProcessState.h"
#include "game/framework/OrvoStage.h"
#include "game/services/OrvoSDKManager.h"

namespace {
OrvoUiLayer* gUiLayer = nullptr;
}

OrvoUiLayer* OrvoUiLayer::getInstance() {
    [[maybe_unused]] static const bool registered =
        OrvoProcessState::add("OrvoUiLayer", &OrvoUiLayer::destroyInstance);
    if (!gUiLayer) {
        auto* layer = new (std::nothrow) OrvoUiLayer();
        if (layer && layer->init()) {
            layer->setName("OrvoUiLayer");
            gUiLayer = layer;  // the singleton keeps its own reference
            OrvoStage::setPopupLayer(layer);
        } else {
            delete layer;
        }
    }
    return gUiLayer;
}

void OrvoUiLayer::destroyInstance() {
    if (!gUiLayer) return;
    OrvoUiLayer* layer = gUiLayer;
    gUiLayer = nullptr;
    OrvoStage::setPopupLayer(nullptr);
    // The stage has already dropped its pointer, so nothing can reach the layer through it while
    // the last references go.
    layer->removeFromParent();
    layer->release();
}

void OrvoUiLayer::addHideBannerUI(sprout::Node* view) {
    addChild(view);
    // One flag, not a count: one such pop-up at a time.
    bannerWasVisible_ = OrvoData::getInstance()->getBannerVisible();
    if (bannerWasVisible_) OrvoSDKManager::hideBanner();
}

void OrvoUiLayer::removeHideBannerUI(sprout::Node* view) {
    // A view that is null or has already left this layer is skipped, yet the banner is still
    // restored below.
    if (view && view->getParent() == this) removeChild(view, true);
    if (bannerWasVisible_) OrvoSDKManager::showBanner();
}
