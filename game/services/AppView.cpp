/*
 * Builds the more-games page and fills it in stages as the catalogue arrives. onRun lays out the
 * nodes, starts the slide-in and begins polling; once both lists are loaded, getHttp sizes the
 * scroll area and starts a chain of delayed actions, first the new row, then the popular rows in
 * turn. assign enters the slots in slots_, and addIcon() goes over that list until the pictures
 * have come or been given up. Touches are claimed in onTouchBegan and forwarded by hand to the
 * scroll view; a tap is looked up in the same slots_.
 */
#include "game/services/AppView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackIn.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/framework/OrvoReaderManager.h"
#include "game/services/AppSlot.h"
#include "game/services/CrossPromoBanner.h"
#include "game/services/OrvoSDKManager.h"

namespace {
constexpr const char* kBackgroundFile = "apps/apps_bj_heng.csb";
constexpr const char* kPageFile = "apps/apps_heng.csb";
constexpr const char* kCloseBarFile = "apps/apps_heng_close.csb";
constexpr const char* kRowFile = "apps/apps_1ceng_heng.csb";
constexpr const char* kBadgeFile = "apps/more_new.png";
constexpr const char* kSpinnerFile = "yinsizhengcekuang/video_loading.png";
constexpr const char* kIconWaitKey = "app_icons";
// Pacing of the page's build: the new row's next slot, the popular section after the new row,
// the next popular row.
constexpr float kFirstIconStep = 0.01f;
constexpr float kFirstGengDuoDelay = 0.f;
constexpr float kGengDuoDelay = 0.33f;
constexpr float kRowStep = 0.08f;
constexpr float kSpinnerOpacity = 155.f;
// The four new-row positions (1-based) that carry the "new" badge, by the catalogue's pattern.
constexpr std::array<std::array<int, 4>, 6> kBadgePatterns = {{
    {1, 4, 6, 11},
    {2, 5, 8, 12},
    {3, 6, 8, 11},
    {1, 3, 5, 10},
    {2, 4, 10, 12},
    {3, 5, 7, 10},
}};

sprout::Size winSize() {
    return sprout::Director::getInstance()->getWinSize();
}

// The slots of a row container: its children in layout order.
std::vector<sprout::Node*> slotsOf(sprout::Node* row) {
    // Only direct children named "slot" count, and their place in this vector is the slot number
    // that the callers match to a record. A null row gives an empty vector.
    std::vector<sprout::Node*> out;
    if (!row) return out;
    for (sprout::Node* child : row->getChildren())
        if (child->getName() == "slot") out.push_back(child);
    return out;
}

void hideChildrenNamed(sprout::Node* node, const std::string& name) {
    if (!node) return;
    for (sprout::Node* child : node->getChildren()) {
        if (child->getName() == name) child->setVisible(false);
        // Goes down the whole subtree, also below a child that was just hidden.
        hideChildrenNamed(child, name);
    }
}
}  // namespace

AppView* AppView::create() {
    return createHelper(new (std::nothrow) AppView());
}

AppView* AppView::open() {
    sprout::Scene* scene = sprout::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    AppView* page = create();
    if (page) scene->addChild(page);
    return page;
}

AppView::AppView() {
    // A starting value: onEnter chooses the priority again from the siblings it finds.
    setTouchPriority(OrvoTouchPriority::kMoreGamesPage, false);
}

void AppView::onRun() {
    // onEnter and isCovered of other pages recognise this page by this name, so it must stay set
    // until onExit replaces it.
    setName(CrossPromoBanner::kPageName);
    const sprout::Size win = winSize();
    AppManager* apps = AppManager::getInstance();

    sprout::Node* background = OrvoReaderManager::getNodeFromStudio(
        kBackgroundFile, ALIGN_CENTER, SCALE_BIG, kPopupDesign.width, kPopupDesign.height);
    setUIBgNode(background);
    addChild(background);

    page_ = OrvoReaderManager::getNodeFromStudio(kPageFile, ALIGN_CENTER_TOP, SCALE_SMALL,
                                                 kPopupDesign.width, kPopupDesign.height);
    setUINode(page_);
    scroll_ = sprout::ScrollView::create(win);
    scroll_->setName("scroll_view");
    scroll_->setDirection(sprout::ScrollView::Direction::Vertical);
    scroll_->setBounceable(false);
    scroll_->setSwallowTouches(false);
    // The page forwards the touches itself.
    scroll_->setTouchEnabled(false);
    scroll_->setAnchorPoint({0.f, 0.f});
    scroll_->setPosition(0.f, 0.f);
    // page_ hangs in the scroll container, not on this node, so scrolling moves it while the
    // background and the close bar stay put.
    scroll_->getContainer()->addChild(page_);
    scroll_->setContentSize(win);
    scroll_->setContentOffset(scroll_->minContainerOffset(), false);
    addChild(scroll_);

    // The close bar carries the working close button; the page's own ones stay hidden.
    bar_ = OrvoReaderManager::getNodeFromStudio(kCloseBarFile, ALIGN_LEFT_TOP, SCALE_SMALL,
                                                kPopupDesign.width, kPopupDesign.height);
    // The cast drops any fraction, so the bar moves right by whole points.
    const int inset = static_cast<int>(sprout::Director::getInstance()->getSafeAreaRect().origin.x);
    bar_->setPositionX(bar_->getPositionX() + static_cast<float>(inset));
    addChild(bar_);
    closeButton_ = bar_->getChildByName("close");
    // Searches page_ alone, so the button just taken from bar_ stays visible.
    hideChildrenNamed(page_, "close");

    // The new row starts hidden, with one spinner at its first slot's frame.
    sprout::Node* gundong = page_->getChildByName("gundong");
    sprout::Node* xin = gundong ? gundong->getChildByName("xin") : nullptr;
    xinSlots_ = slotsOf(xin);
    for (sprout::Node* slot : xinSlots_)
        slot->setVisible(false);
    // A non-empty list also means that "xin" was found, which the uses of xin below rely on.
    if (!xinSlots_.empty()) {
        firstSlot_ = xinSlots_.front();
        sprout::Node* frame = firstSlot_->getChildByName("kuang");
        sprout::Sprite* spinner = sprout::Sprite::create(kSpinnerFile);
        if (spinner) {
            spinner->setName("app_loading");
            spinner->setScale(0.5f);
            spinner->setOpacity(static_cast<uint8_t>(kSpinnerOpacity));
            // The spinner hangs on the row because a child of the hidden slot would be hidden too.
            // Its place is therefore taken to world space, from the slot's space for the frame or
            // from the parent's for the slot itself, and then into the row's space.
            const sprout::Vec2 at =
                frame ? firstSlot_->convertToWorldSpace(frame->getPosition())
                      : firstSlot_->getParent()->convertToWorldSpace(firstSlot_->getPosition());
            spinner->setPosition(xin->convertToNodeSpace(at));
            spinner->runAction(sprout::RepeatForever::create(sprout::RotateBy::create(8.f, 360.f)));
            // The first page of a run comes up quickly: no spinner there.
            spinner->setVisible(!apps->getisFirst());
            xin->addChild(spinner);
            spinner_ = spinner;
        }
    }

    // Slides in from the left; touches count once it stands.
    setPosition(-win.width, 0.f);
    runAction(sprout::Sequence::create(
        sprout::EaseBackOut::create(sprout::MoveTo::create(kSlideSeconds, {0.f, 0.f})),
        sprout::CallFunc::create([this] { ready_ = true; })));

    // The first page of a run starts polling after 0.5 s, which is as long as the slide takes;
    // later pages poll while they are still sliding.
    if (apps->getisFirst()) {
        runAction(sprout::Sequence::create(sprout::DelayTime::create(kFirstWaitDelay),
                                           sprout::CallFunc::create([this] { waitForLists(); })));
    } else {
        waitForLists();
    }
}

void AppView::onEnter() {
    // Over another page or the exit dialog this page takes the touches first.
    bool onTop = false;
    if (sprout::Node* parent = getParent()) {
        for (sprout::Node* child : parent->getChildren()) {
            if (child == this) continue;
            if (child->getName() == CrossPromoBanner::kPageName ||
                child->getName() == CrossPromoBanner::kExitDialogName)
                onTop = true;
        }
    }
    setTouchPriority(
        onTop ? OrvoTouchPriority::kMoreGamesPageOnTop : OrvoTouchPriority::kMoreGamesPage, false);
    SUIView::onEnter();
    // onExit is the counterpart: it hands the parent to showUnlessOthersOpen.
    OrvoSDKManager::hideBanner();
}

void AppView::onExit() {
    // The rename comes before showUnlessOthersOpen gets the parent, so a search there for
    // kPageName no longer finds this page.
    setName(CrossPromoBanner::kRemovedPageName);
    // The flag falls when a page leaves, not when it opens, so the first page keeps its own pacing
    // while it builds.
    AppManager::getInstance()->setisFirst(false);
    CrossPromoBanner::showUnlessOthersOpen(getParent());
    SUIView::onExit();
}

void AppView::waitForLists() {
    // Tries at once, because keepChecking makes its first check only after kWaitSeconds. started_
    // then tells whether polling is needed at all.
    getHttp();
    if (started_) return;
    keepChecking(this, kWaitTag, kWaitSeconds, [this] { getHttp(); });
}

void AppView::getHttp() {
    AppManager* apps = AppManager::getInstance();
    // started_ lets the code below run once per page; a second pass would move page_ again and
    // start a second build chain.
    if (started_ || !apps->isLoaded(AppManager::kNew) || !apps->isLoaded(AppManager::kPopular))
        return;
    started_ = true;
    stopActionByTag(kWaitTag);

    // Size the popular section: "end" goes below the last row, and the scroll content reaches
    // from the top of the window down to it.
    const int popular = static_cast<int>(apps->getList(AppManager::kPopular).size());
    // Rounds up to whole rows: 13 apps give (13 + 5) / 6 = 3, 12 give 2 and none give 0.
    rows_ = (popular + kRowSlots - 1) / kRowSlots;
    sprout::Node* gundong = page_ ? page_->getChildByName("gundong") : nullptr;
    sprout::Node* xin = gundong ? gundong->getChildByName("xin") : nullptr;
    sprout::Node* gengduo = gundong ? gundong->getChildByName("gengduo") : nullptr;
    sprout::Node* end = gundong ? gundong->getChildByName("end") : nullptr;
    if (end && gengduo) {
        const float scale = xin ? xin->getScaleX() : 1.f;
        // With three rows at scale 1, "end" lands 780 units below the top of the popular section.
        end->setPositionY(gengduo->getPositionY() - kRowHeight * scale * static_cast<float>(rows_));
        sprout::Node* container = scroll_->getContainer();
        // Measured while the content is still as high as the window, so 0 is the window's bottom
        // edge and a negative value lies below it. This has to come before page_ is moved.
        const float endY =
            container->convertToNodeSpace(gundong->convertToWorldSpace(end->getPosition())).y;
        const sprout::Size win = winSize();
        // For a window 640 high and endY -300 the height is 640 + 300 + 20 = 960, with 20 points
        // left free under the end. With endY 100 everything fits and scrolling stays off.
        const float height = win.height - endY + 20.f;
        scrollEnabled_ = endY < 0.f;
        scroll_->setContentSize(sprout::Size(win.width, height));
        // Content grows upwards from its origin, so the page rises by the gain, 320 in the
        // example, to keep its top at the top of the content.
        page_->setPositionY(page_->getPositionY() + height - win.height);
        scroll_->setContentOffset(scroll_->minContainerOffset(), false);
    }
    // Runs even if "end" or "gengduo" is missing; then only the sizing is skipped.
    addXin();
}

void AppView::addXin() {
    AppManager* apps = AppManager::getInstance();
    const int records = static_cast<int>(apps->getList(AppManager::kNew).size());
    // The clamp keeps the index inside the six patterns; a value of 9, for instance, uses the last
    // one.
    const std::array<int, 4>& pattern =
        kBadgePatterns[static_cast<size_t>(std::clamp(apps->getBadgePattern(), 0, 5))];
    // On the first page of a run each call fills one slot and books the next call; otherwise one
    // call fills them all. Either way the code after the loop is reached only when slots or
    // records run out: with 12 slots and 5 records, the last seven slots stay hidden.
    while (xinNext_ < static_cast<int>(xinSlots_.size()) && xinNext_ < records) {
        const int k = xinNext_++;
        // The patterns count from 1 and k from 0, so pattern 0 badges slots 0, 3, 5 and 10.
        const bool badge = std::find(pattern.begin(), pattern.end(), k + 1) != pattern.end();
        assign(xinSlots_[static_cast<size_t>(k)], AppManager::kNew, k, badge);
        if (apps->getisFirst()) {
            runAction(sprout::Sequence::create(sprout::DelayTime::create(kFirstIconStep),
                                               sprout::CallFunc::create([this] { addXin(); })));
            return;
        }
    }
    // Without a record the first slot never enters slots_, so addIcon() would never drop the
    // spinner.
    if (firstSlot_ && xinNext_ == 0) dropSpinner();  // no new apps at all
    const float delay = apps->getisFirst() ? kFirstGengDuoDelay : kGengDuoDelay;
    runAction(sprout::Sequence::create(sprout::DelayTime::create(delay),
                                       sprout::CallFunc::create([this] { addGengDuo(); })));
}

void AppView::addGengDuo() {
    // With no popular apps rows_ is 0 and the chain ends here.
    if (builtRows_ < rows_) addGengDuoCeng(builtRows_);
}

void AppView::addGengDuoCeng(int row) {
    sprout::Node* gundong = page_ ? page_->getChildByName("gundong") : nullptr;
    sprout::Node* gengduo = gundong ? gundong->getChildByName("gengduo") : nullptr;
    if (!gengduo || row < 0) return;
    sprout::Node* layout = OrvoReaderManager::getNodeFromStudio(
        kRowFile, ALIGN_NONE, SCALE_NONE, kScreenDesign.width, kScreenDesign.height);
    sprout::Node* inner = layout->getChildByName("gengduo");
    // Slots appear one by one through showAppInSlot, so those without a record stay hidden in a
    // partly filled last row.
    for (sprout::Node* slot : slotsOf(inner))
        slot->setVisible(false);
    // addGengDuoIcon finds the row again by this tag.
    layout->setTag(row);
    const float scaleY = inner ? inner->getScaleY() : 1.f;
    // Rows stack downwards from the section's origin: at scale 1, row 2 sits at y -520.
    layout->setPosition(0.f, -kRowHeight * static_cast<float>(row) * scaleY);
    gengduo->addChild(layout);
    // Must be raised before the call below, which takes builtRows_ - 1 as the row to fill.
    builtRows_ = row + 1;
    addGengDuoIcon();
}

void AppView::addGengDuoIcon() {
    sprout::Node* gundong = page_ ? page_->getChildByName("gundong") : nullptr;
    sprout::Node* gengduo = gundong ? gundong->getChildByName("gengduo") : nullptr;
    sprout::Node* layout = gengduo ? gengduo->getChildByTag(builtRows_ - 1) : nullptr;
    if (!layout) return;
    AppManager* apps = AppManager::getInstance();
    const int records = static_cast<int>(apps->getList(AppManager::kPopular).size());
    const std::array<int, 6>& picks = apps->getBottomPicks();
    const int row = builtRows_ - 1;
    const std::vector<sprout::Node*> slots = slotsOf(layout->getChildByName("gengduo"));
    for (int k = 0; k < static_cast<int>(slots.size()) && k < kRowSlots; ++k) {
        // Row 2, slot 3 shows record 15. With 13 records, row 2 fills its first slot with record
        // 12 and the loop stops at 13.
        const int index = row * kRowSlots + k;
        if (index >= records) break;
        // The picks are compared with the list index itself, counted from 0, unlike the 1-based
        // patterns of the new row.
        const bool badge = std::find(picks.begin(), picks.end(), index) != picks.end();
        assign(slots[static_cast<size_t>(k)], AppManager::kPopular, index, badge);
    }
    // Each row follows the last one after a moment, whether or not its icons are there.
    if (builtRows_ < rows_) {
        runAction(sprout::Sequence::create(
            sprout::DelayTime::create(kRowStep),
            sprout::CallFunc::create([this] { addGengDuoCeng(builtRows_); })));
    }
}

void AppView::assign(sprout::Node* slot, AppManager::List list, int index, bool badge) {
    const std::vector<APP_TYPE>& records = AppManager::getInstance()->getList(list);
    if (!slot || index < 0 || index >= static_cast<int>(records.size())) return;
    Slot s;
    s.node = slot;
    s.list = list;
    // The serial is kept instead of the index, because a record can leave the list while its icon
    // is awaited and the others may then shift.
    s.serial = records[static_cast<size_t>(index)].serial;
    slots_.push_back(s);
    // The badge is a child of the still hidden slot, so it shows up together with the app.
    if (badge) addBadge(slot);
    // A picture that is already loaded is shown right away; the timer is needed only if some slot
    // still waits.
    if (!addIcon()) scheduleIconWait();
}

void AppView::addBadge(sprout::Node* slot) {
    sprout::Sprite* badge = sprout::Sprite::create(kBadgeFile);
    if (!badge) return;
    badge->setName("more_new");
    const sprout::Size size = slot->getContentSize();
    // Near the top right corner: (190, 190) on a slot of 200 x 200. Its z of 1 puts it above the
    // slot's artwork, while the icon goes below at -1.
    badge->setPosition(size.width * 0.95f, size.height * 0.95f);
    slot->addChild(badge, 1);
}

void AppView::scheduleIconWait() {
    // One timer serves all slots. It removes itself once nothing waits, and assign starts it again
    // if a later row needs it.
    if (isScheduled(kIconWaitKey)) return;
    schedule(
        [this](float) {
            if (addIcon()) unschedule(kIconWaitKey);
        },
        kWaitSeconds, kIconWaitKey);
}

bool AppView::addIcon() {
    AppManager* apps = AppManager::getInstance();
    bool allDone = true;
    // Settled slots are skipped but stay in the list, since slotAt searches it for taps.
    for (Slot& slot : slots_) {
        if (slot.done) continue;
        const APP_TYPE* app = apps->findBySerial(slot.list, slot.serial);
        if (!app || app->iconGivenUp) {
            // Dropped since (installed meanwhile) or its icon never came: the slot stays hidden.
            slot.done = true;
            if (slot.node == firstSlot_) dropSpinner();
            continue;
        }
        if (!app->hasPicture()) {
            allDone = false;
            continue;
        }
        // A copy, so a tap still has its link if the catalogue drops the record later. It also
        // sets app.serial, which slotAt tests to tell filled slots from waiting ones.
        slot.app = *app;
        slot.done = true;
        addIcon(slot.node, slot.app);
        if (slot.node == firstSlot_) dropSpinner();
    }
    return allDone;
}

void AppView::addIcon(sprout::Node* slot, const APP_TYPE& app) {
    showAppInSlot(slot, app);
}

void AppView::dropSpinner() {
    // Several paths lead here; the null check makes later calls do nothing.
    if (!spinner_) return;
    spinner_->removeFromParent();
    spinner_ = nullptr;
}

// The result points into slots_, which assign can grow, so use it at once and don't store it.
const AppView::Slot* AppView::slotAt(const sprout::Vec2& point) {
    // The close bar lies over the page: what it covers is not tapped through it.
    if (bar_ && getIsClickNode(bar_->getChildByName("tiao"), point)) return nullptr;
    for (const Slot& slot : slots_)
        if (slot.app.serial != 0 && getIsClickNode(slot.node, point)) return &slot;
    return nullptr;
}

// Relies on the order of the parent's children: siblings before this page lie beneath it and are
// passed over, and only those after it count.
bool AppView::isCovered() const {
    sprout::Node* parent = getParent();
    if (!parent) return false;
    bool above = false;
    for (sprout::Node* child : parent->getChildren()) {
        if (child == this) {
            above = true;
        } else if (above && (child->getName() == CrossPromoBanner::kPageName ||
                             child->getName() == CrossPromoBanner::kExitDialogName)) {
            return true;
        }
    }
    return false;
}

bool AppView::onTouchBegan(sprout::Touch* touch, sprout::Event* event) {
    // A page or exit dialog opened later stands above this page: the touch is theirs, even
    // where this page's priority comes first (a page opened over another takes -11).
    if (isCovered()) return false;
    // The page covers the game: every touch is claimed, and acts only while the page stands.
    if (!ready_ || getIsClose() || holdsClaimedTouch()) return true;
    const sprout::Vec2 point = touch->getLocation();
    if (getIsClickNode(closeButton_, point)) {
        claimTouch(touch, closeButton_);
        return true;
    }
    // Claimed for the scroll view even when nothing scrolls, because taps on apps take this path
    // too.
    claimTouch(touch, scroll_);
    touchStart_ = point;
    scroll_->onTouchBegan(touch, event);
    return true;
}

void AppView::onTouchMoved(sprout::Touch* touch, sprout::Event* event) {
    if (scrollEnabled_ && isClaimedTouch(touch) && scroll_->isDragging())
        scroll_->onTouchMoved(touch, event);
}

void AppView::onTouchEnded(sprout::Touch* touch, sprout::Event* event) {
    sprout::Node* node = releaseTouch(touch);
    if (!node) return;
    if (node == scroll_) {
        // The scroll view gets its end before the checks below, so a drag it began is finished
        // even if the page started closing meanwhile.
        scroll_->onTouchEnded(touch, event);
        if (!ready_ || getIsClose()) return;
        const sprout::Vec2 point = touch->getLocation();
        // Compares start and end points on each axis: 15 across and 15 up is still a tap, 21
        // across is not.
        if (std::fabs(point.x - touchStart_.x) > kTapDistance ||
            std::fabs(point.y - touchStart_.y) > kTapDistance)
            return;
        if (const Slot* slot = slotAt(point))
            OrvoSDKManager::onApp(slot->app.app_link, slot->app.is_recommend);
        return;
    }
    if (node == closeButton_ && ready_ && !getIsClose()) close();
}

void AppView::onTouchCancelled(sprout::Touch* touch, sprout::Event* event) {
    // A cancelled touch is released without opening an app or closing the page.
    if (releaseTouch(touch) == scroll_) scroll_->onTouchCancelled(touch, event);
}

void AppView::close() {
    if (getIsClose()) return;
    // Set first, so a second call returns above and touches are ignored during the way out.
    setIsClose(true);
    ready_ = false;
    stopActionByTag(kWaitTag);
    unschedule(kIconWaitKey);
    if (closeButton_) {
        // The scales are read before the squash so that its last step can restore them.
        const float sx = closeButton_->getScaleX(), sy = closeButton_->getScaleY();
        closeButton_->runAction(
            sprout::Sequence::create(sprout::ScaleTo::create(0.1f, sx * 1.1f, sy * 0.7f),
                                     sprout::ScaleTo::create(0.1f, sx * 0.9f, sy * 1.1f),
                                     sprout::ScaleTo::create(0.1f, sx, sy)));
    }
    // The page waits out the squash, then slides back out to the left.
    const float width = winSize().width;
    runAction(sprout::Sequence::create(
        sprout::DelayTime::create(0.3f),
        sprout::EaseBackIn::create(sprout::MoveTo::create(kSlideSeconds, {-width, 0.f})),
        sprout::RemoveSelf::create()));
}
