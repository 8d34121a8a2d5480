/*
 * Fills a pop-up with randomly chosen apps of the popular list and hands a tapped app's link to
 * OrvoSDKManager. onRun freezes the screen beneath, collects the slots, starts the slide-in and
 * makes the first getHttp call. getHttp deals out serials once the list is loaded, then repeats
 * through a tagged waiting action until addIcon reports that no slot waits. A slot is done when it
 * is settled, but it shows an app only when its app.serial is not 0; touches and the spinner rely
 * on that difference. ready_ and the closing flag keep taps without effect during both slides.
 */
#include "game/services/CaiNiXiHuanView.h"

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
#include "game/framework/OrvoSoundManager.h"
#include "game/framework/OrvoStage.h"
#include "game/services/AppSlot.h"
#include "game/services/CrossPromoBanner.h"
#include "game/services/MoreGamesView.h"
#include "game/services/OrvoSDKManager.h"

namespace {
constexpr const char* kSpinner = "yinsizhengcekuang/video_loading.png";
}

CaiNiXiHuanView* CaiNiXiHuanView::create() {
    return createHelper(new (std::nothrow) CaiNiXiHuanView());
}

void CaiNiXiHuanView::game_pause(sprout::Node* node) {
    if (!node) return;
    node->pause();
    for (sprout::Node* child : node->getChildren())
        game_pause(child);
}

// Works on the children present now, not on those game_pause once visited, and resumes each node
// without asking what had paused it.
void CaiNiXiHuanView::game_resume(sprout::Node* node) {
    if (!node) return;
    node->resume();
    for (sprout::Node* child : node->getChildren())
        game_resume(child);
}

sprout::Node* CaiNiXiHuanView::panel() const {
    sprout::Node* ui = const_cast<CaiNiXiHuanView*>(this)->getUINode();
    return ui ? ui->getChildByName("bg") : nullptr;
}

void CaiNiXiHuanView::onRun() {
    setName(CrossPromoBanner::kSuggestionsName);
    // The screen beneath stands still while the pop-up is open.
    game_pause(OrvoStage::getScreenView());
    addGrayLayer();
    loadUINode(kLayoutFile, ALIGN_CENTER, SCALE_SMALL, kPopupDesign);
    sprout::Node* bg = panel();
    sprout::Node* row = bg ? bg->getChildByName("kuang_root") : nullptr;
    if (row) {
        for (sprout::Node* child : row->getChildren()) {
            // Hidden until addIcon has a record with a picture for it. The slot list is built once
            // here, in the layout's order.
            child->setVisible(false);
            Slot slot;
            slot.node = child;
            slots_.push_back(slot);
        }
    }
    // One spinner where the first app's frame will be.
    if (!slots_.empty()) {
        sprout::Node* first = slots_.front().node;
        sprout::Node* frame = first->getChildByName("kuang");
        if (sprout::Sprite* spinner = sprout::Sprite::create(kSpinner)) {
            spinner->setName("app_loading");
            spinner->setScale(0.5f);
            spinner->setOpacity(kSpinnerOpacity);
            // The frame's position is in the slot's coordinates, while the spinner hangs on the
            // row because the slot itself is hidden, so the point goes through world space. Added
            // after the loop above, the spinner does not become a slot.
            spinner->setPosition(
                frame ? row->convertToNodeSpace(first->convertToWorldSpace(frame->getPosition()))
                      : first->getPosition());
            spinner->runAction(sprout::RepeatForever::create(sprout::RotateBy::create(8.f, 360.f)));
            row->addChild(spinner);
            spinner_ = spinner;
        }
    }
    // Slides in from the left; touches count once it stands.
    const float width = sprout::Director::getInstance()->getWinSize().width;
    // With a window 1280 wide the view starts at x = -1280 and ends at 0; ready_ turns true in the
    // last step of the sequence.
    setPosition(-width, 0);
    runAction(sprout::Sequence::create(
        sprout::EaseBackOut::create(sprout::MoveTo::create(kSlideSeconds, {0, 0})),
        sprout::CallFunc::create([this] { ready_ = true; })));
    getHttp();
}

void CaiNiXiHuanView::onEnter() {
    OrvoBaseView::onEnter();
    OrvoSDKManager::hideBanner();
}

void CaiNiXiHuanView::onExit() {
    // The banner comes back unless another cross-promotion view still stands: the page and the
    // exit dialog open on the running scene, so that is looked at too. Renamed first, this
    // pop-up no longer counts itself.
    setName(kRemovedName);
    if (!CrossPromoBanner::othersOpen(getParent()) &&
        !CrossPromoBanner::othersOpen(sprout::Director::getInstance()->getRunningScene()))
        OrvoSDKManager::showBanner();
    OrvoBaseView::onExit();
}

// Draws without repeats by taking the picked entry out of the pool: with pool {0, 1, 2} and rand()
// giving 7, 7 % 3 is 1, so index 1 is returned and {0, 2} remains. The empty check also keeps the
// modulo from dividing by zero.
int CaiNiXiHuanView::getSuiJiShu() {
    if (pool_.empty()) return -1;
    const size_t at = static_cast<size_t>(std::rand()) % pool_.size();
    const int index = pool_[at];
    pool_.erase(pool_.begin() + static_cast<long>(at));
    shown_.push_back(index);
    return index;
}

void CaiNiXiHuanView::getHttp() {
    AppManager* apps = AppManager::getInstance();
    if (!started_ && apps->isLoaded(AppManager::kPopular)) {
        started_ = true;
        const std::vector<APP_TYPE>& list = apps->getList(AppManager::kPopular);
        for (int i = 0; i < static_cast<int>(list.size()); ++i)
            pool_.push_back(i);
        for (Slot& slot : slots_) {
            const int index = getSuiJiShu();
            if (index < 0) {
                // Fewer apps than slots: the rest stay hidden.
                slot.done = true;
                continue;
            }
            // The serial is kept instead of the index, because the list can lose apps while icons
            // are still loading and an index would then point at another app. With two apps and
            // three slots, two serials are dealt and the third slot is marked done.
            slot.serial = list[static_cast<size_t>(index)].serial;
        }
    }
    if (started_ && addIcon()) {
        stopActionByTag(kWaitTag);
        return;
    }
    // Reached both while the list is still loading and while a slot waits for its picture; the tag
    // lets the stop above and close() end the waiting.
    keepChecking(this, kWaitTag, kWaitSeconds, [this] { getHttp(); });
}

bool CaiNiXiHuanView::addIcon() {
    AppManager* apps = AppManager::getInstance();
    bool allDone = true;
    for (Slot& slot : slots_) {
        if (slot.done) continue;
        const APP_TYPE* app = apps->findBySerial(AppManager::kPopular, slot.serial);
        if (!app || app->iconGivenUp) {
            // Dropped since (installed meanwhile) or its icon never came: the slot stays hidden.
            slot.done = true;
            continue;
        }
        if (!app->hasPicture()) {
            allDone = false;
            continue;
        }
        // The record is copied, so later changes to the list do not alter what a tap on this slot
        // opens.
        slot.app = *app;
        slot.done = true;
        addIcon(slot.node, slot.app);
    }
    hideSpinnerWhenDone();
    return allDone;
}

void CaiNiXiHuanView::hideSpinnerWhenDone() {
    if (!spinner_) return;
    // The spinner goes as soon as an app shows, or when no slot waits any more.
    bool waiting = !started_;
    // One filled slot settles it at once, even if others still wait; a slot done without an app
    // counts neither way.
    for (const Slot& slot : slots_) {
        if (slot.app.serial != 0) {
            waiting = false;
            break;
        }
        if (!slot.done) waiting = true;
    }
    if (waiting) return;
    spinner_->removeFromParent();
    spinner_ = nullptr;
}

void CaiNiXiHuanView::addIcon(sprout::Node* slot, const APP_TYPE& app) {
    showAppInSlot(slot, app);
}

std::vector<sprout::Node*> CaiNiXiHuanView::getSlots() const {
    std::vector<sprout::Node*> out;
    for (const Slot& slot : slots_)
        out.push_back(slot.node);
    return out;
}

const APP_TYPE* CaiNiXiHuanView::getSlotApp(sprout::Node* slot) const {
    for (const Slot& s : slots_)
        if (s.node == slot && s.app.serial != 0) return &s.app;
    return nullptr;
}

bool CaiNiXiHuanView::onTouchBegan(sprout::Touch* touch, sprout::Event* event) {
    (void)event;
    // Modal: every touch is claimed, and acts only while the pop-up stands.
    if (!ready_ || getIsClose() || holdsClaimedTouch()) return true;
    const sprout::Vec2 point = touch->getLocation();
    for (Slot& slot : slots_) {
        if (slot.app.serial != 0 && getIsClickNode(slot.node, point)) {
            claimTouch(touch, slot.node);
            return true;
        }
    }
    if (sprout::Node* button = getClickButton({"btn_close", "btn_more"}, point, panel()))
        claimTouch(touch, button);
    return true;
}

void CaiNiXiHuanView::onTouchEnded(sprout::Touch* touch, sprout::Event* event) {
    (void)event;
    // Released before the other checks, so a claim does not outlive its touch even when the pop-up
    // began closing in between.
    sprout::Node* node = releaseTouch(touch);
    if (!node || !ready_ || getIsClose()) return;
    for (Slot& slot : slots_) {
        if (slot.node == node && slot.app.serial != 0) {
            OrvoSDKManager::onApp(slot.app.app_link, slot.app.is_recommend);
            return;
        }
    }
    OrvoSoundManager::getInstance()->onPlayEffect("click_btn.mp3");
    if (node->getName() == "btn_close") {
        close();
    } else if (node->getName() == "btn_more") {
        MoreGamesView::openAppView();
    }
}

// The flags are set before the slide starts, so the pop-up acts on no taps on its way out. The
// banner is not touched here: that waits for onExit, once RemoveSelf takes the view off the scene.
void CaiNiXiHuanView::close() {
    if (getIsClose()) return;
    setIsClose(true);
    ready_ = false;
    stopActionByTag(kWaitTag);
    // The view to resume is looked up now: the one paused at the start may be gone.
    game_resume(OrvoStage::getScreenView());
    const float width = sprout::Director::getInstance()->getWinSize().width;
    runAction(sprout::Sequence::create(
        sprout::EaseBackIn::create(sprout::MoveTo::create(kSlideSeconds, {width, 0})),
        sprout::RemoveSelf::create()));
}
