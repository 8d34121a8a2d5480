#include "game/services/YinSiZhengCeHengPingView.h"

#include <new>

#include "engine/input/Touch.h"
#include "game/framework/OrvoSoundManager.h"
#include "game/services/OrvoSDKManager.h"

YinSiZhengCeHengPingView* YinSiZhengCeHengPingView::create() {
    return createHelper(new (std::nothrow) YinSiZhengCeHengPingView());
}

sprout::Node* YinSiZhengCeHengPingView::loadLayout() {
    return OrvoReaderManager::getNodeFromStudio("yinsizhengce/yinsizhengce_hengping.csb",
                                                ALIGN_RIGHT_TOP, SCALE_SMALL, kPopupDesign.width,
                                                kPopupDesign.height);
}

void YinSiZhengCeHengPingView::onRun() {
    sprout::Node* layout = loadLayout();
    setUINode(layout);
    addChild(layout);
    addAction();
}

void YinSiZhengCeHengPingView::addAction() {
    sprout::Node* pictures = getUINode() ? getUINode()->getChildByName("yinsizhengce") : nullptr;
    if (!pictures) return;
    for (sprout::Node* child : pictures->getChildren())
        child->setVisible(false);
    if (sprout::Node* shown = pictures->getChildByTag(kShownTag)) shown->setVisible(true);
}

bool YinSiZhengCeHengPingView::onTouchBegan(sprout::Touch* touch, sprout::Event* event) {
    (void)event;
    // A second finger leaves the press in progress alone.
    if (holdsClaimedTouch()) return false;
    setClickNode(nullptr);
    sprout::Node* pictures = getUINode() ? getUINode()->getChildByName("yinsizhengce") : nullptr;
    if (!pictures) return false;
    for (sprout::Node* child : pictures->getChildren()) {
        if (getIsClickNode(child, touch->getLocation())) return claimTouch(touch, child);
    }
    return false;
}

void YinSiZhengCeHengPingView::onTouchEnded(sprout::Touch* touch, sprout::Event* event) {
    (void)event;
    sprout::Node* clicked = releaseTouch(touch);
    if (!clicked || !getIsClickNode(clicked, touch->getLocation())) return;
    OrvoSoundManager::getInstance()->onPlayEffect("doudou.mp3");
    OrvoSDKManager::onYinSiZhengCe();
}
