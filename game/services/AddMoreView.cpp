/*
 * Shows apps from the new list one at a time on a card that pops out, sways and tucks back in.
 * play_anim() starts the cycle once, getHttp() re-checks until both awaited lists are loaded, and
 * from then on showNext() schedules its own next run. showNext() draws an index through
 * getSuiJiShu(), waits by serial for an icon still on its way, and hands the record to addIcon().
 * That copies it into app_, which the touch handlers read, so a tap needs no look back into the
 * catalogue.
 */
#include "game/services/AddMoreView.h"

#include <cstdlib>
#include <new>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackIn.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/Hide.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "game/framework/OrvoReaderManager.h"
#include "game/services/AppSlot.h"
#include "game/services/OrvoSDKManager.h"

namespace {
constexpr const char* kPictureName = "app_picture";
}

AddMoreView* AddMoreView::create() {
    return createHelper(new (std::nothrow) AddMoreView());
}

// Null until the layout is loaded. The const_cast is needed because getUINode() is not const.
sprout::Node* AddMoreView::part(const char* name) const {
    sprout::Node* ui = const_cast<AddMoreView*>(this)->getUINode();
    return ui ? ui->getChildByName(name) : nullptr;
}

void AddMoreView::onRun() {
    // Placed by the button, in the button's own space: no scaling or alignment of its own.
    sprout::Node* ui = loadUINode(kLayoutFile, ALIGN_NONE, SCALE_NONE, kPopupDesign);
    if (!ui) return;
    ui->setPosition(0, 0);
    // Tucked away until the first app comes out.
    ui->setScale(0.f);
    ui->setVisible(false);
}

// started_ is not cleared again, so a second call cannot start a second cycle beside the first.
void AddMoreView::play_anim() {
    if (started_) return;
    started_ = true;
    getHttp();
}

// The popular list is only waited for; the cards themselves come from the new list.
void AddMoreView::getHttp() {
    AppManager* apps = AppManager::getInstance();
    if (apps->isLoaded(AppManager::kNew) && apps->isLoaded(AppManager::kPopular)) {
        stopActionByTag(kWaitTag);
        showNext();
        return;
    }
    keepChecking(this, kWaitTag, kWaitSeconds, [this] { getHttp(); });
}

// Draws without replacement: pool_ holds the indexes still to come, shown_ those already drawn.
// With 3 apps and index 1 drawn last, the next pool is {0, 2}.
int AddMoreView::getSuiJiShu() {
    const int size = static_cast<int>(AppManager::getInstance()->getList(AppManager::kNew).size());
    if (pool_.empty()) {
        // A new round: every app again, the one just shown last so it does not come twice in
        // a row.
        const int last = shown_.empty() ? -1 : shown_.back();
        shown_.clear();
        for (int i = 0; i < size; ++i)
            if (i != last) pool_.push_back(i);
        // With a single app, leaving out the last one empties the pool, so that app is put back
        // and shown again.
        if (pool_.empty() && last >= 0 && last < size) pool_.push_back(last);
    }
    if (pool_.empty()) return -1;
    const size_t at = static_cast<size_t>(std::rand()) % pool_.size();
    const int index = pool_[at];
    pool_.erase(pool_.begin() + static_cast<long>(at));
    shown_.push_back(index);
    return index;
}

void AddMoreView::showNext() {
    // Without the layout the cycle ends here, as no further run is scheduled.
    sprout::Node* ui = getUINode();
    if (!ui) return;
    AppManager* apps = AppManager::getInstance();
    const std::vector<APP_TYPE>& list = apps->getList(AppManager::kNew);
    // The wait runs on this view and not on the card, so the card's stopAllActions() below does
    // not cancel the next run.
    auto again = [this](float after) {
        sprout::Action* wait = sprout::Sequence::create(
            sprout::DelayTime::create(after), sprout::CallFunc::create([this] { showNext(); }));
        wait->setTag(kAnimTag);
        runAction(wait);
    };

    // The record waited for, or a new pick; picks whose icon was given up are passed over.
    const APP_TYPE* app = loading_ ? apps->findBySerial(AppManager::kNew, loading_) : nullptr;
    // The bound of list size plus one ends the search when every icon has been given up, since
    // getSuiJiShu() keeps starting new rounds.
    for (int tries = 0; !app && tries < static_cast<int>(list.size()) + 1; ++tries) {
        const int index = getSuiJiShu();
        // -1 means an empty list. An index past the end can come from a pool filled before
        // installed apps were dropped from the list.
        if (index < 0 || index >= static_cast<int>(list.size())) break;
        if (!list[static_cast<size_t>(index)].iconGivenUp) app = &list[static_cast<size_t>(index)];
    }
    // The awaited record may have been given up in the meantime; clearing loading_ makes the next
    // run pick afresh.
    if (!app || app->iconGivenUp) {
        // Nothing to show (an empty list, or no icon came): look again later.
        loading_ = 0;
        again(kStaySeconds);
        return;
    }
    if (!app->hasPicture()) {
        // The catalogue's background steps bring the icon (with their back-off): wait for it.
        loading_ = app->serial;
        again(kWaitSeconds);
        return;
    }
    loading_ = 0;
    addIcon(*app);
    // Out with a little overshoot, a gentle sway while it stays, then tucked back in.
    ui->stopAllActions();
    ui->setRotation(0.f);
    // Three rounds of two 0.6 s turns fill the 3.6 s stay.
    ui->runAction(sprout::Sequence::create(
        sprout::Show::create(),
        sprout::EaseBackOut::create(sprout::ScaleTo::create(kPopSeconds, 1.f)),
        sprout::Repeat::create(
            sprout::Sequence::create(
                sprout::EaseSineInOut::create(sprout::RotateTo::create(kStaySeconds / 6, 4.f)),
                sprout::EaseSineInOut::create(sprout::RotateTo::create(kStaySeconds / 6, -4.f))),
            3),
        sprout::RotateTo::create(0.1f, 0.f),
        sprout::EaseBackIn::create(sprout::ScaleTo::create(kTuckSeconds, 0.f)),
        sprout::Hide::create()));
    // 0.4 + 3.6 + 0.1 + 0.3 + 0.6 = 5 s from one card to the next, the last 0.6 s with the card
    // hidden.
    again(kPopSeconds + kStaySeconds + 0.1f + kTuckSeconds + kRestSeconds);
}

void AddMoreView::addIcon(const APP_TYPE& app) {
    sprout::Node* root = part("root");
    if (!root || !app.hasPicture()) return;
    // A full copy, which also shares the texture, so the card stays valid when the list drops or
    // moves the record.
    app_ = app;
    if (sprout::Node* old = root->getChildByName(kPictureName)) old->removeFromParent();
    sprout::Sprite* picture = sprout::Sprite::createWithTexture(app.picture.get());
    const sprout::Size box = root->getContentSize();
    if (picture) {
        const sprout::Size size = picture->getContentSize();
        if (size.width > 0 && size.height > 0) {
            picture->setName(kPictureName);
            // Stretches the picture to fill the box on each axis: a 200 x 100 picture in a 100 x
            // 100 box gets scales 0.5 and 1.
            picture->setScale(box.width / size.width, box.height / size.height);
            picture->setPosition(box.width / 2, box.height / 2);
            root->addChild(picture, -1);
        }
    }
    if (sprout::Node* holder = part("name_root")) {
        if (auto* name = dynamic_cast<sprout::Text*>(holder->getChildByName("name")))
            name->setString(app.app_name);
    }
}

// The scale test keeps taps off a card that has barely emerged or is nearly tucked in.
bool AddMoreView::isOut() const {
    sprout::Node* ui = const_cast<AddMoreView*>(this)->getUINode();
    return ui && ui->isVisible() && ui->getScaleX() > 0.5f && app_.serial != 0;
}

bool AddMoreView::getIsClickNodeCircle(sprout::Node* node, const sprout::Vec2& point,
                                       float radius) {
    // The visibility rules of the plain hit test (the circle lies inside the node's box).
    if (!getIsClickNode(node, point)) return false;
    const sprout::Vec2 local = node->convertToNodeSpace(point);
    const sprout::Size size = node->getContentSize();
    const float dx = local.x - size.width / 2;
    const float dy = local.y - size.height / 2;
    // Compares squares, which saves the root. In a 100 x 100 node with radius 50, the point (80,
    // 90) gives 900 + 1600 = 2500 and still counts as inside.
    return dx * dx + dy * dy <= radius * radius;
}

bool AddMoreView::onTouchBegan(sprout::Touch* touch, sprout::Event* event) {
    (void)event;
    // One touch at a time: while one is claimed, further ones are refused.
    if (holdsClaimedTouch() || !isOut()) return false;
    const sprout::Vec2 at = touch->getLocation();
    sprout::Node* root = part("root");
    sprout::Node* hit = nullptr;
    if (root && getIsClickNodeCircle(root, at, root->getContentSize().width / 2)) {
        hit = root;
    } else if (getIsClickNode(part("anzhuang_root"), at)) {
        hit = part("anzhuang_root");
    }
    return hit && claimTouch(touch, hit);
}

void AddMoreView::onTouchEnded(sprout::Touch* touch, sprout::Event* event) {
    (void)event;
    if (!releaseTouch(touch) || app_.serial == 0) return;
    OrvoSDKManager::onApp(app_.app_link, app_.is_recommend);
}
