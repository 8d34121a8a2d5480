#include "game/services/TuiChuView.h"

#include <cstdlib>
#include <new>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackIn.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "game/framework/OrvoTouchPriority.h"
#include "game/services/AppSlot.h"
#include "game/services/AppView.h"
#include "game/services/CrossPromoBanner.h"
#include "game/services/OrvoSDKManager.h"

namespace {
constexpr const char* kSpinner = "yinsizhengcekuang/video_loading.png";
}

TuiChuView* TuiChuView::create() {
    return createHelper(new (std::nothrow) TuiChuView());
}

TuiChuView::TuiChuView() {
    setTouchPriority(OrvoTouchPriority::kExitDialog, false);
}

void TuiChuView::onRun() {
    setName(CrossPromoBanner::kExitDialogName);
    addGrayLayer();
    sprout::Node* ui = loadUINode("apps/tuichu_heng.csb", ALIGN_CENTER, SCALE_SMALL, kPopupDesign);
    sprout::Node* row = ui ? ui->getChildByName("gengduo") : nullptr;
    int i = 0;
    if (row) {
        // A copy: the spinners join the same parent.
        const std::vector<sprout::Node*> children(row->getChildren().begin(),
                                                  row->getChildren().end());
        for (sprout::Node* child : children) {
            if (i >= kSlots) break;
            child->setVisible(false);
            slots_[i].node = child;
            if (sprout::Sprite* spinner = sprout::Sprite::create(kSpinner)) {
                spinner->setName("app_loading");
                spinner->setTag(child->getTag());
                spinner->setScale(0.5f);
                spinner->setPosition(child->getPosition());
                spinner->runAction(
                    sprout::RepeatForever::create(sprout::RotateBy::create(8.f, 360.f)));
                row->addChild(spinner);
                slots_[i].spinner = spinner;
            }
            ++i;
        }
    }
    // Slides in from the left; touches count once it stands.
    const float width = sprout::Director::getInstance()->getWinSize().width;
    setPosition(-width, 0);
    runAction(sprout::Sequence::create(
        sprout::EaseBackOut::create(sprout::MoveTo::create(kSlideSeconds, {0, 0})),
        sprout::CallFunc::create([this] { ready_ = true; })));
    getHttp();
}

void TuiChuView::onEnter() {
    SUIView::onEnter();
    OrvoSDKManager::hideBanner();
}

void TuiChuView::onExit() {
    setName(CrossPromoBanner::kRemovedExitDialogName);
    CrossPromoBanner::showUnlessOthersOpen(getParent());
    SUIView::onExit();
}

int TuiChuView::getSuiJiShu() {
    if (pool_.empty()) return -1;
    const size_t at = static_cast<size_t>(std::rand()) % pool_.size();
    const int index = pool_[at];
    pool_.erase(pool_.begin() + static_cast<long>(at));
    shown_.push_back(index);
    return index;
}

void TuiChuView::getHttp() {
    AppManager* apps = AppManager::getInstance();
    if (!started_ && apps->isLoaded(AppManager::kExit)) {
        started_ = true;
        const std::vector<APP_TYPE>& list = apps->getList(AppManager::kExit);
        for (int i = 0; i < static_cast<int>(list.size()); ++i)
            pool_.push_back(i);
        for (Slot& slot : slots_) {
            if (!slot.node) continue;
            const int index = getSuiJiShu();
            if (index < 0) {
                // Fewer apps than slots: the rest stay hidden.
                slot.done = true;
                if (slot.spinner) slot.spinner->setVisible(false);
                continue;
            }
            slot.serial = list[static_cast<size_t>(index)].serial;
        }
    }
    if (started_ && addIcon()) {
        stopActionByTag(kWaitTag);
        return;
    }
    keepChecking(this, kWaitTag, kWaitSeconds, [this] { getHttp(); });
}

bool TuiChuView::addIcon() {
    AppManager* apps = AppManager::getInstance();
    bool allDone = true;
    for (Slot& slot : slots_) {
        if (slot.done || !slot.node) continue;
        const APP_TYPE* app = apps->findBySerial(AppManager::kExit, slot.serial);
        if (!app || app->iconGivenUp) {
            // Dropped since (installed meanwhile) or its icon never came: the slot stays hidden.
            slot.done = true;
            if (slot.spinner) slot.spinner->setVisible(false);
            continue;
        }
        if (!app->hasPicture()) {
            allDone = false;
            continue;
        }
        slot.app = *app;
        slot.done = true;
        addIcon(slot.node, slot.app);
        if (slot.spinner) {
            slot.spinner->removeFromParent();
            slot.spinner = nullptr;
        }
    }
    return allDone;
}

void TuiChuView::addIcon(sprout::Node* slot, const APP_TYPE& app) {
    showAppInSlot(slot, app);
}

bool TuiChuView::onTouchBegan(sprout::Touch* touch, sprout::Event* event) {
    (void)event;
    // The dialog is modal: every touch is claimed, and acts only while it stands.
    if (!ready_ || getIsClose() || holdsClaimedTouch()) return true;
    const sprout::Vec2 point = touch->getLocation();
    for (Slot& slot : slots_) {
        if (!slot.node || !slot.done || slot.app.serial == 0) continue;
        if (getIsClickNode(slot.node, point) ||
            getIsClickNode(slot.node->getChildByName("wan"), point)) {
            claimTouch(touch, slot.node);
            return true;
        }
    }
    if (sprout::Node* button = getClickButton({"close", "tuichu", "more_apps"}, point))
        claimTouch(touch, button);
    return true;
}

void TuiChuView::onTouchEnded(sprout::Touch* touch, sprout::Event* event) {
    (void)event;
    sprout::Node* node = releaseTouch(touch);
    if (!node || !ready_ || getIsClose()) return;
    for (Slot& slot : slots_) {
        if (slot.node == node && slot.app.serial != 0) {
            OrvoSDKManager::onApp(slot.app.app_link, slot.app.is_recommend);
            return;
        }
    }
    const std::string& name = node->getName();
    if (name == "close") {
        close();
    } else if (name == "tuichu") {
        OrvoSDKManager::onExit();
    } else if (name == "more_apps") {
        AppView::open();
    }
}

void TuiChuView::close() {
    if (getIsClose()) return;
    setIsClose(true);
    ready_ = false;
    stopActionByTag(kWaitTag);
    const float width = sprout::Director::getInstance()->getWinSize().width;
    runAction(sprout::Sequence::create(
        sprout::EaseBackIn::create(sprout::MoveTo::create(kSlideSeconds, {width, 0})),
        sprout::RemoveSelf::create()));
}
