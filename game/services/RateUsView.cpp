#include "game/services/RateUsView.h"

#include <new>

#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "game/framework/OrvoReaderManager.h"
#include "game/services/OrvoSDKManager.h"

namespace {
sprout::Node* button(OrvoBaseView* view) {
    // Null without a layout or without a child of that name.
    return view->getUINode() ? view->getUINode()->getChildByName("common") : nullptr;
}
}  // namespace

RateUsView* RateUsView::create() {
    return createHelper(new (std::nothrow) RateUsView());
}

void RateUsView::onRun() {
    sprout::Node* layout =
        OrvoReaderManager::getNodeFromStudio("rateus/rateus_heng.csb", ALIGN_RIGHT_BOTTOM,
                                             SCALE_SMALL, kPopupDesign.width, kPopupDesign.height);
    setUINode(layout);
    addChild(layout);
    // The same picture for every language.
    if (auto* common = dynamic_cast<sprout::Sprite*>(button(this)))
        common->setTexture("rateus/pingjia_zhongwen.png");
}

bool RateUsView::onTouchBegan(sprout::Touch* touch, sprout::Event* event) {
    (void)event;
    // A second finger leaves the press in progress alone.
    if (holdsClaimedTouch()) return false;
    setClickNode(nullptr);
    sprout::Node* common = button(this);
    if (!getIsClickNode(common, touch->getLocation())) return false;
    return claimTouch(touch, common);
}

void RateUsView::onTouchEnded(sprout::Touch* touch, sprout::Event* event) {
    (void)event;
    sprout::Node* clicked = releaseTouch(touch);
    if (clicked && clicked == button(this)) OrvoSDKManager::onCommon();
}
