/*
 * Handles the category buttons: a tap is turned from the button's name into a list value, the
 * parent scene fills its strip with that list, and the panel slides aside.
 */
#include "game/scenes/dressup/DressUpToolView.h"

#include <new>
#include <string>

#include "engine/actions/EaseBackOut.h"
#include "engine/actions/MoveTo.h"
#include "game/framework/OrvoReaderManager.h"
#include "game/framework/OrvoSoundManager.h"
#include "game/scenes/dressup/DressUpView.h"

DressUpToolView* DressUpToolView::create() {
    return createHelper(new (std::nothrow) DressUpToolView());
}

void DressUpToolView::onRun() {
    loadUINode(DressUpView::kToolFile, ALIGN_RIGHT_BOTTOM, SCALE_SMALL, kScreenDesign);
}

void DressUpToolView::onToolClick(sprout::Touch*) {
    sprout::Node* button = getClickNode();
    if (!button) return;
    OrvoSoundManager::getInstance()->onPlayEffect("click_btn.mp3");
    onInitTool();
    onToolClickShake();
    // The names come from the layout and must match these strings. Another name still gets the
    // sound and the shake, but opens no list and moves nothing.
    const std::string& name = button->getName();
    DRESSUP_LIST list;
    if (name == "toufa")
        list = DRESSUP_LIST_TOUFA;
    else if (name == "yifu")
        list = DRESSUP_LIST_YIFU;
    else if (name == "xiezi")
        list = DRESSUP_LIST_XIEZI;
    else if (name == "shouchi")
        list = DRESSUP_LIST_SHOUCHI;
    else if (name == "wanju")
        list = DRESSUP_LIST_WANJU;
    else
        return;
    if (auto* scene = dynamic_cast<DressUpView*>(getParent())) scene->onAddList(list);
    // The shift follows the scale of the layout: at a scale of 0.8 the panel goes to x = -80.
    const float x = kShiftX * (getUINode() ? getUINode()->getScaleX() : 1.f);
    // Ends a slide still running, so two moves don't compete. The target is absolute, so repeated
    // taps don't push the panel further.
    stopAllActions();
    runAction(sprout::EaseBackOut::create(sprout::MoveTo::create(kShiftSeconds, {x, 0.f})));
}
