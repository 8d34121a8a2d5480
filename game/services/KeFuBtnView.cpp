/*
 * Puts a support button on the screen and opens KeFuView in the pop-up layer when a press on it is
 * released.
 */
#include "game/services/KeFuBtnView.h"

#include <new>

#include "engine/input/Touch.h"
#include "game/framework/OrvoReaderManager.h"
#include "game/framework/OrvoStage.h"
#include "game/services/KeFuView.h"

KeFuBtnView* KeFuBtnView::create() {
    return createHelper(new (std::nothrow) KeFuBtnView());
}

void KeFuBtnView::onRun() {
    sprout::Node* layout =
        OrvoReaderManager::getNodeFromStudio("kefu/kefu_heng_btn.csb", ALIGN_RIGHT_TOP, SCALE_SMALL,
                                             kPopupDesign.width, kPopupDesign.height);
    setUINode(layout);
    addChild(layout);
}

bool KeFuBtnView::onTouchBegan(sprout::Touch* touch, sprout::Event* event) {
    (void)event;
    // A second finger leaves the press in progress alone.
    if (holdsClaimedTouch()) return false;
    setClickNode(nullptr);
    sprout::Node* button = getClickButton({"kefu"}, touch->getLocation());
    // True only for a touch that hit the button and was claimed; onTouchEnded relies on that claim
    // to tell its own touch from others.
    return button && claimTouch(touch, button);
}

void KeFuBtnView::onTouchEnded(sprout::Touch* touch, sprout::Event* event) {
    (void)event;
    if (!releaseTouch(touch)) return;
    KeFuView* popup = KeFuView::create();
    OrvoBaseView* layer = OrvoStage::getPopupLayer();
    // Without a pop-up or a layer to hold it, the tap has no effect.
    if (popup && layer) layer->addSUINode(popup, ADD_UI_POP);
}
