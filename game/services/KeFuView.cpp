/*
 * Shows the support layout over a grey layer and closes itself through the UI layer. Touch-down
 * records whether the close button was hit, and touch-up acts on that record.
 */
#include "game/services/KeFuView.h"

#include <new>

#include "engine/input/Touch.h"
#include "game/app/OrvoUiLayer.h"
#include "game/framework/OrvoReaderManager.h"

KeFuView* KeFuView::create() {
    return createHelper(new (std::nothrow) KeFuView());
}

void KeFuView::onRun() {
    addGrayLayer();
    sprout::Node* layout = OrvoReaderManager::getNodeFromStudio("kefu/kefu_heng.csb", ALIGN_CENTER,
                                                                SCALE_SMALL, 1024, 680);
    setUINode(layout);
    addChild(layout);
}

bool KeFuView::onTouchBegan(sprout::Touch* touch, sprout::Event* event) {
    (void)event;
    setClickNode(nullptr);
    sprout::Node* close = getUINode()->getChildByName("close");
    // A miss leaves the click node null, so the touch is still claimed but its release does
    // nothing.
    if (getIsClickNode(close, touch->getLocation())) setClickNode(close);
    return true;
}

void KeFuView::onTouchEnded(sprout::Touch* touch, sprout::Event* event) {
    (void)touch;
    (void)event;
    // A second tap during the pop-out is ignored by removeSUINode.
    if (!getClickNode()) return;
    if (OrvoUiLayer* layer = OrvoUiLayer::getInstance())
        layer->removeSUINode(this, ADD_UI_POP, nullptr);
}
