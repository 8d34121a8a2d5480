/*
 * Keeps one long-lived layer that holds the current screen's view and turns a released back key
 * into an exit dialog. The first successful getInstance call builds the layer and gives OrvoStage
 * two callbacks, one to add a view and one to ask for the current one. Key events are listened for
 * only between onEnter and onExit, which create and remove the listener. destroyInstance withdraws
 * the callbacks before it lets the layer go.
 */
#include "game/app/OrvoMainLayer.h"

#include <new>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/framework/OrvoProcessState.h"
#include "game/framework/OrvoStage.h"
#include "game/services/TuiChuView.h"

namespace {
OrvoMainLayer* gMainLayer = nullptr;
}

OrvoMainLayer* OrvoMainLayer::getInstance() {
    // A function-local static is initialised once per process, so the teardown function is added a
    // single time even if the layer is later rebuilt.
    [[maybe_unused]] static const bool registered =
        OrvoProcessState::add("OrvoMainLayer", &OrvoMainLayer::destroyInstance);
    if (!gMainLayer) {
        auto* layer = new (std::nothrow) OrvoMainLayer();
        if (layer && layer->init()) {
            // The singleton keeps its own reference: it outlives any one running scene.
            layer->setName("OrvoMainLayer");
            gMainLayer = layer;
            OrvoStage::setScreenLayer(layer, [](sprout::Node* view) {
                if (gMainLayer) gMainLayer->addUINode(view);
            });
            OrvoStage::setScreenViewGetter(
                [] { return gMainLayer ? gMainLayer->getUINode() : nullptr; });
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
    OrvoStage::setScreenLayer(nullptr, nullptr);
    OrvoStage::setScreenViewGetter(nullptr);
    // Leaving the parent drops only the parent's reference; the layer stays valid until release
    // gives up the one held since new.
    layer->removeFromParent();
    layer->release();
}

// An earlier view is not removed here; it stays a child, but getUINode now answers with the newer
// one.
void OrvoMainLayer::addUINode(sprout::Node* view) {
    if (!view) return;
    addChild(view);
    setUINode(view);
}

sprout::Node* OrvoMainLayer::getUINode() {
    // A screen change removes every child: the remembered view counts only while it is still
    // one of them (compared by address, never read once gone).
    for (sprout::Node* child : getChildren())
        if (child == uiNode_) return uiNode_;
    return nullptr;
}

void OrvoMainLayer::setUINode(sprout::Node* node) {
    uiNode_ = node;
}

void OrvoMainLayer::onEnter() {
    if (!keyListener_) {
        keyListener_ = sprout::EventListenerKeyboard::create();
        keyListener_->onKeyReleased = [this](sprout::KeyCode code, sprout::Event* event) {
            onKeyReleased(code, event);
        };
        // Presses go to the layer's default handler, which does nothing.
        keyListener_->onKeyPressed = [](sprout::KeyCode, sprout::Event*) {};
        sprout::Director::getInstance()
            ->getEventDispatcher()
            ->addEventListenerWithSceneGraphPriority(keyListener_, this);
    }
    sprout::Layer::onEnter();
}

void OrvoMainLayer::onExit() {
    if (keyListener_) {
        sprout::Director::getInstance()->getEventDispatcher()->removeEventListener(keyListener_);
        keyListener_ = nullptr;
    }
    sprout::Layer::onExit();
}

void OrvoMainLayer::onKeyReleased(sprout::KeyCode keyCode, sprout::Event* event) {
    if (keyCode != sprout::KeyCode::Back) return;
    sprout::Scene* scene = sprout::Director::getInstance()->getRunningScene();
    // The exit dialog is already open.
    if (!scene || scene->getChildByName("tuichu_view")) return;
    // The dialog must be a direct child of the scene, because the name check above searches there
    // and not in this layer.
    if (TuiChuView* dialog = TuiChuView::create()) scene->addChild(dialog);
}
