#include "game/services/YinSiView.h"

#include <new>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/storage/KeyValueStore.h"
#include "game/framework/OrvoReaderManager.h"
#include "game/framework/OrvoScreenManager.h"
#include "game/framework/OrvoSoundManager.h"
#include "game/framework/OrvoStage.h"
#include "game/services/OrvoSDKManager.h"

namespace {
void hideButtonBar() {
    if (sprout::Node* bar = OrvoStage::getBarLayer()) bar->setVisible(false);
}
}  // namespace

YinSiView* YinSiView::create() {
    return createHelper(new (std::nothrow) YinSiView());
}

void YinSiView::onRun() {
    OrvoSoundManager::getInstance()->onPlayEffect("yinsizhengce_res/tanchukuang.mp3");
    sprout::Node* layout = OrvoReaderManager::getNodeFromStudio(
        kLayoutFile, ALIGN_CENTER, SCALE_SMALL, kPopupDesign.width, kPopupDesign.height);
    setUINode(layout);
    addChild(layout);
    if (sprout::Node* panel = layout->getChildByName("di")) {
        sprout::Size win = sprout::Director::getInstance()->getWinSize();
        sprout::Vec2 centre(win.width * 0.5f, win.height * 0.5f);
        panel->setPosition(panel->getParent()->convertToNodeSpace(centre));
        panel->setScale(0.f);
        panel->runAction(sprout::Sequence::create(
            sprout::EaseBackOut::create(sprout::ScaleTo::create(0.5f, 1.f)),
            sprout::CallFunc::create([this] { setIsReady(true); })));
    } else {
        // Without its panel the pop-up has nothing to offer; it still blocks the first start.
        setIsReady(true);
    }
    hideButtonBar();
}

bool YinSiView::onTouchBegan(sprout::Touch* touch, sprout::Event* event) {
    (void)event;
    // Touches during the opening are claimed but have no effect.
    if (!getIsReady()) return true;
    sprout::Node* panel = getUINode() ? getUINode()->getChildByName("di") : nullptr;
    if (!panel) return true;
    const sprout::Vec2& at = touch->getLocation();
    // The buttons act on touch-down here, not on release as in the other pop-ups.
    if (getIsClickNode(panel->getChildByName("agree"), at)) {
        onAgree(panel);
    } else if (getIsClickNode(panel->getChildByName("disagree"), at)) {
        OrvoSDKManager::onExit();
    } else if (getIsClickNode(panel->getChildByName("yinsi_lianjie"), at)) {
        OrvoSDKManager::onYinSiZhengCe();
    }
    return true;
}

void YinSiView::onAgree(sprout::Node* panel) {
    // The consent is stored first, before the sound, the splash and the scene change.
    sprout::KeyValueStore::getInstance().setBoolForKey(kAgreeKey, true);
    OrvoSoundManager::getInstance()->onPlayEffect("yinsizhengce_res/tanjinkuang.mp3");
    panel->setVisible(false);
    // The splash is requested at once and the scene changes 0.2 s later; the button bar is hidden
    // again just before that, as onRun did it much earlier.
    panel->runAction(sprout::Sequence::create(
        sprout::CallFunc::create([] { OrvoSDKManager::showSplash(); }),
        sprout::DelayTime::create(0.2f), sprout::CallFunc::create([] {
            hideButtonBar();
            OrvoScreenManager::getInstance()->changeScene(SCENE_LOGO, false);
        })));
}
