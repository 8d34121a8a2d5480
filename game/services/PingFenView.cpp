#include "game/services/PingFenView.h"

#include <new>

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/SceneReader.h"
#include "game/framework/OrvoScreenManager.h"
#include "game/framework/OrvoStage.h"
#include "game/services/LanguageManager.h"
#include "game/services/OrvoSDKManager.h"
#include "game/services/PingFenManager.h"

namespace {
// The pictures and buttons are children of "bg"; null when the layout or that node is absent,
// which callers must check.
sprout::Node* panel(OrvoBaseView* view) {
    return view->getUINode() ? view->getUINode()->getChildByName("bg") : nullptr;
}

void setPicture(sprout::Node* parent, const char* name, const char* picture) {
    // A name that is not in the layout is passed over, so the other pictures are still replaced.
    if (auto* sprite = parent->getChildByName<sprout::Sprite*>(name)) sprite->setTexture(picture);
}
}  // namespace

PingFenView* PingFenView::create() {
    return createHelper(new (std::nothrow) PingFenView());
}

void PingFenView::onRun() {
    addGrayLayer();
    sprout::Node* layout = sprout::SceneReader::createNode(kLayoutFile);
    layout->setScale(OrvoScreenManager::getInstance()->getScreenSmallScale(kScreenDesign));
    setUINode(layout);
    addChild(layout);
    sprout::Size win = sprout::Director::getInstance()->getWinSize();
    layout->setPosition(convertToNodeSpace(sprout::Vec2(win.width * 0.5f, win.height * 0.5f)));
    sprout::Node* bg = panel(this);
    if (bg && LanguageManager::getInstance()->getCurrentLanguage() != LANGUAGE_CHINESE) {
        setPicture(bg, "biaoti", "pingfen_res/w_yingwen_1.png");
        setPicture(bg, "neirong", "pingfen_res/w_yingwen_2.png");
        setPicture(bg, "queren", "pingfen_res/w_yingwen_3.png");
        setPicture(bg, "quxiao", "pingfen_res/w_yingwen_4.png");
    }
}

bool PingFenView::onTouchBegan(sprout::Touch* touch, sprout::Event* event) {
    (void)event;
    // Modal: every touch is claimed; a second finger leaves the press in progress alone.
    if (holdsClaimedTouch()) return true;
    setClickNode(nullptr);
    sprout::Node* bg = panel(this);
    if (!bg) return true;
    if (sprout::Node* button =
            getClickButton({"queren", "quxiao", "close"}, touch->getLocation(), bg))
        claimTouch(touch, button);
    return true;
}

void PingFenView::onTouchEnded(sprout::Touch* touch, sprout::Event* event) {
    (void)event;
    sprout::Node* clicked = releaseTouch(touch);
    // A second tap during the pop-out neither rates again nor closes twice.
    if (!clicked || getIsClose()) return;
    if (clicked->getName() == "queren") {
        OrvoSDKManager::onCommon();
        sprout::KeyValueStore::getInstance().setBoolForKey(PingFenManager::kDoneKey, true);
    }
    if (OrvoBaseView* layer = OrvoStage::getPopupLayer())
        layer->removeSUINode(this, ADD_UI_POP, nullptr);
}
