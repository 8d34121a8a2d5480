#include "game/app/OrvoMainLayer.h"

#include <new>

namespace {
OrvoMainLayer* gMainLayer = nullptr;
}

OrvoMainLayer* OrvoMainLayer::getInstance() {
    if (!gMainLayer) {
        auto* layer = new (std::nothrow) OrvoMainLayer();
        if (layer && layer->init()) {
            // The singleton keeps its own reference: it outlives any one running scene.
            gMainLayer = layer;
        } else {
            delete layer;
        }
    }
    return gMainLayer;
}

void OrvoMainLayer::destroyInstance() {
    if (!gMainLayer) return;
    OrvoMainLayer* layer = gMainLayer;
    gMainLayer = nullptr;
    layer->removeFromParent();
    layer->release();
}

void OrvoMainLayer::addUINode(sprout::Node* view) {
    if (!view) return;
    addChild(view);
    setUINode(view);
}

sprout::Node* OrvoMainLayer::getUINode() {
    return uiNode_;
}

void OrvoMainLayer::setUINode(sprout::Node* node) {
    uiNode_ = node;
}
