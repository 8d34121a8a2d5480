#include "game/services/KeFuView.h"

#include <new>

#include "engine/input/Touch.h"
#include "game/framework/OrvoReaderManager.h"
#include "game/framework/OrvoStage.h"

KeFuView* KeFuView::create() {
    return createHelper(new (std::nothrow) KeFuView());
}

void KeFuView::onRun() {
    addGrayLayer();
    loadUINode("kefu/kefu_heng.csb", ALIGN_CENTER, SCALE_SMALL, kPopupDesign);
}

bool KeFuView::onTouchBegan(sprout::Touch* touch, sprout::Event* event) {
    (void)event;
    // Modal: every touch is claimed; a second finger leaves the press in progress alone.
    if (holdsClaimedTouch()) return true;
    setClickNode(nullptr);
    if (sprout::Node* close = getClickButton({"close"}, touch->getLocation()))
        claimTouch(touch, close);
    return true;
}

void KeFuView::onTouchEnded(sprout::Touch* touch, sprout::Event* event) {
    (void)event;
    // A second tap during the pop-out is ignored by removeSUINode.
    if (!releaseTouch(touch)) return;
    if (OrvoBaseView* layer = OrvoStage::getPopupLayer())
        layer->removeSUINode(this, ADD_UI_POP, nullptr);
}
