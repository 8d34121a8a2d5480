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
    setClickNode(nullptr);
    sprout::Node* button = getUINode()->getChildByName("kefu");
    if (!getIsClickNode(button, touch->getLocation())) return false;
    setClickNode(button);
    return true;
}

void KeFuBtnView::onTouchEnded(sprout::Touch* touch, sprout::Event* event) {
    (void)touch;
    (void)event;
    if (!getClickNode()) return;
    KeFuView* popup = KeFuView::create();
    OrvoBaseView* layer = OrvoStage::getPopupLayer();
    if (popup && layer) layer->addSUINode(popup, ADD_UI_POP);
}
