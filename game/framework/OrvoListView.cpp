/*
 * Runs a strip of icons on a table view and turns touches into a scroll, a tap or a pull-out.
 * addIconView() takes over the icons and builds the table, which then asks this list for cell
 * counts, sizes and cells by index. Touches arrive at the list's own handlers and are passed to
 * the table until sideways travel turns one into a pull; taps come back through
 * tableCellTouched(). touchedIcon_, touchStart_ and isPulling_ carry one touch from press to
 * release, and icons_ holds the references that keep icons alive outside their cells.
 */
#include "game/framework/OrvoListView.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/TableViewCell.h"
#include "game/framework/OrvoEffectManager.h"
#include "game/framework/OrvoListIconView.h"
#include "game/framework/OrvoRewardHooks.h"
#include "game/framework/OrvoSoundManager.h"

OrvoListView* OrvoListView::create() {
    return createHelper(new (std::nothrow) OrvoListView());
}

OrvoListView::~OrvoListView() {
    if (tableView_) {
        // The table belongs to "quyu" as well and may outlive this destructor, so it must not keep
        // pointers to the list.
        tableView_->setDataSource(nullptr);
        tableView_->setDelegate(nullptr);
    }
    releaseIcons();
}

void OrvoListView::releaseIcons() {
    std::vector<OrvoListIconView*> old;
    // The member is emptied before the first release(), so code run by an icon's destruction finds
    // no half-released icons in the list.
    old.swap(icons_);
    touchedIcon_ = nullptr;
    for (OrvoListIconView* icon : old) {
        if (icon) icon->release();
    }
}

sprout::Node* OrvoListView::getQuYu() {
    sprout::Node* ui = getUINode();
    return ui ? ui->getChildByName("quyu") : nullptr;
}

OrvoListIconView* OrvoListView::iconAt(ssize_t idx) const {
    // The sign is tested before the cast, since -1 as size_t would be a huge number. An index
    // outside the list gives null, and callers rely on that.
    if (idx < 0 || static_cast<size_t>(idx) >= icons_.size()) return nullptr;
    return icons_[static_cast<size_t>(idx)];
}

bool OrvoListView::isHeldBack(OrvoListIconView* icon) {
    return icon && OrvoRewardHooks::isItemLocked(icon->getIconName(), icon->getIconNum());
}

// ---- entering and leaving ----

OrvoListView::OrvoListView() {
    // A list listens before the screen it scrolls over, and has no effect tick.
    setTouchPriority(kTouchPriority, false);
}

void OrvoListView::onEnter() {
    // Home is read only until the strip has been placed. After that the UI node may stand off to
    // the right, and reading it again on re-entry would make that spot home.
    if (!isPlaced_) {
        sprout::Node* ui = getUINode();
        homePosition_ = ui ? ui->getPosition() : sprout::Vec2();
    }
    OrvoDropView::onEnter();
}

void OrvoListView::onExit() {
    OrvoDropView::onExit();
}

// ---- building ----

bool OrvoListView::getIsDroped() {
    return isDroped_;
}

void OrvoListView::setIsDroped(bool droppable) {
    isDroped_ = droppable;
}

void OrvoListView::addIconView(std::vector<OrvoListIconView*>* icons, LIST_DIRECTION direction) {
    if (tableView_) {
        // The old table is cut off before the icons are released, so it cannot ask for cells while
        // they go.
        tableView_->setDataSource(nullptr);
        tableView_->setDelegate(nullptr);
        tableView_->removeFromParent();
        tableView_.reset();
    }
    releaseIcons();
    // Copied before the layout check, so even when the layout lacks "quyu" the list owns the
    // references and releases them later.
    if (icons) icons_ = *icons;
    direction_ = direction;

    sprout::Node* ui = getUINode();
    sprout::Node* quyu = getQuYu();
    if (!ui || !quyu) {
        sprout::log("OrvoListView: the layout has no \"quyu\"; the list stays empty");
        return;
    }
    sprout::TableView* table = sprout::TableView::create(this, quyu->getContentSize());
    if (!table) return;
    table->setDirection(direction == LIST_VERTICAL ? sprout::ScrollView::Direction::Vertical
                                                   : sprout::ScrollView::Direction::Horizontal);
    // The list forwards touches itself, from its own listener.
    table->setTouchEnabled(false);
    table->setPosition(0.f, 0.f);
    table->setDelegate(this);
    table->setVerticalFillOrder(sprout::TableView::VerticalFillOrder::TopDown);
    quyu->addChild(table);
    tableView_ = table;

    float scale = ui->getScale();
    // Cancels the UI node's scale for "quyu" and gives it back to the table. With a UI scale of
    // 0.5, "quyu" gets 2 and the table 0.5, so the icons still appear at 0.5 while the area counts
    // as 1. A scale of zero skips the division.
    if (scale != 0.f) quyu->setScale(1.f / scale);
    table->setScale(scale);
}

// ---- cells ----

ssize_t OrvoListView::numberOfCellsInTableView(sprout::TableView* table) {
    return static_cast<ssize_t>(icons_.size());
}

sprout::Size OrvoListView::tableCellSizeForIndex(sprout::TableView* table, ssize_t idx) {
    OrvoListIconView* icon = iconAt(idx);
    sprout::Node* quyu = getQuYu();
    if (!icon || !quyu) return sprout::Size();
    const sprout::Size& area = quyu->getContentSize();
    const sprout::Size& size = icon->getContentSize();
    if (direction_ == LIST_VERTICAL) {
        // In an area 200 wide, an icon 64 high gets a cell of 200 by 100, and one 128 high gets
        // 200 by 128.
        return sprout::Size(area.width, std::max(size.height, kMinCellSize));
    }
    return sprout::Size(std::max(size.width, kMinCellSize), area.height);
}

sprout::TableViewCell* OrvoListView::tableCellAtIndex(sprout::TableView* table, ssize_t idx) {
    // A cell already on show is handed back as it is; building another would pull the icon out of
    // it.
    if (sprout::TableViewCell* shown = table->cellAtIndex(idx)) return shown;
    sprout::Size size = tableCellSizeForIndex(table, idx);
    sprout::TableViewCell* cell = sprout::TableViewCell::create();
    cell->setContentSize(size);
    cell->setName("cell");
    cell->setTag(static_cast<int>(idx));
    if (OrvoListIconView* icon = iconAt(idx)) {
        // The icon leaves the cell that showed it before (the list keeps it alive).
        icon->removeFromParent();
        icon->setPosition(size.width / 2.f, size.height / 2.f);
        cell->addChild(icon);
    }
    return cell;
}

void OrvoListView::scrollViewDidScroll(sprout::ScrollView* view) {}
void OrvoListView::scrollViewDidZoom(sprout::ScrollView* view) {}

// ---- sliding ----

void OrvoListView::onRunEndSlideStart() {
    if (!tableView_) return;
    tableView_->reloadData();
    // The jump to the far end is immediate and comes after the reload, so the offsets are those of
    // the filled table; the next call animates the way back.
    tableView_->setContentOffset(tableView_->maxContainerOffset(), false);
    tableView_->setContentOffsetInDuration(tableView_->minContainerOffset(), 0.5f);
}

void OrvoListView::onListVisible(bool show) {
    sprout::Node* ui = getUINode();
    if (!tableView_ || !ui) return;
    sprout::Node* bg = ui->getChildByName("bg");
    // A background 150 wide under a scale of 0.5 gives a slide of 75. Without "bg" the width is 0
    // and the first show does not travel.
    float width = (bg ? bg->getContentSize().width : 0.f) * ui->getScaleX();
    if (show) {
        setVisible(true);
        // Also cancels a hide still under way, whose last step would otherwise make the strip
        // invisible after it was shown.
        ui->stopAllActions();
        // Only the first show sets a starting point; later ones slide home from wherever the strip
        // stands.
        if (!isPlaced_) {
            // Still being built: the loader's placement is home.
            if (!isRunning()) homePosition_ = ui->getPosition();
            ui->setPosition(homePosition_ + sprout::Vec2(width, 0.f));
            isPlaced_ = true;
        }
        ui->runAction(sprout::MoveTo::create(0.5f, homePosition_));
    } else {
        ui->stopAllActions();
        // Held by the callback, so the list still exists when the slide ends and setVisible() is
        // called.
        sprout::RefPtr<OrvoListView> self(this);
        ui->runAction(sprout::Sequence::create(
            sprout::DelayTime::create(0.1f),
            sprout::MoveTo::create(0.5f, homePosition_ + sprout::Vec2(width + 1024.f, 0.f)),
            sprout::CallFunc::create([self] { self->setVisible(false); })));
    }
}

// ---- touches ----

bool OrvoListView::onTouchBegan(sprout::Touch* touch, sprout::Event* event) {
    // One finger scrolls or pulls at a time; a list that is going takes no new touch.
    if (holdsClaimedTouch()) return false;
    // The touch is accepted without being claimed, so the move and end handlers below do nothing
    // with it.
    if (ignoreTouchWhileClosing()) return true;
    // A touch the table refuses is refused here too and stays free for other listeners.
    if (!tableView_ || !tableView_->onTouchBegan(touch, event)) return false;
    touchStart_ = touch->getLocation();
    touchedIcon_ = nullptr;
    if (sprout::TableViewCell* cell = tableView_->getTouchedCell()) {
        // Stays null when the press hits no cell; such a touch can scroll but not pull.
        touchedIcon_ = iconAt(cell->getIdx());
    }
    claimTouch(touch, touchedIcon_);
    return true;
}

void OrvoListView::onTouchMoved(sprout::Touch* touch, sprout::Event* event) {
    if (!isClaimedTouch(touch)) return;
    if (isPulling_) {
        onDropListMoved(touch);
        return;
    }
    if (!tableView_) return;
    sprout::Node* ui = getUINode();
    const sprout::Vec2& at = touch->getLocation();
    bool vertical = direction_ == LIST_VERTICAL;
    // Measured across the scroll direction, so scrolling along the strip does not count. With a UI
    // scale of 0.5 the limit is 30: moving from x = 300 to 265 starts a pull, while exactly 30
    // does not.
    float travel = vertical ? std::fabs(at.x - touchStart_.x) : std::fabs(at.y - touchStart_.y);
    float scale = ui ? (vertical ? ui->getScaleX() : ui->getScaleY()) : 1.f;
    if (getIsDroped() && touchedIcon_ && touchedIcon_->getIconNum() >= 0 &&
        travel > kPullDistance * scale && !isHeldBack(touchedIcon_)) {
        // The scroll stops and the press reports no tap.
        tableView_->clearTouchedCell();
        tableView_->onTouchEnded(touch, event);
        isPulling_ = true;
        onDropListBegan(touch);
        return;
    }
    tableView_->onTouchMoved(touch, event);
}

void OrvoListView::onTouchEnded(sprout::Touch* touch, sprout::Event* event) {
    if (!isClaimedTouch(touch)) return;
    releaseTouch(touch);
    if (isPulling_) {
        // Cleared before the icon's callbacks run. touchedIcon_ is left set on this path because
        // onDropListEnded() still needs it.
        isPulling_ = false;
        onDropListEnded(touch);
        return;
    }
    touchedIcon_ = nullptr;
    // For a tap this now holds the release point, which tableCellTouched() passes to onClick(); a
    // pull-out passes the press point instead.
    touchStart_ = touch->getLocation();
    if (tableView_) {
        // A tap may rebuild the strip and reset tableView_, so this reference keeps the table
        // alive until its own handler returns.
        sprout::RefPtr<sprout::TableView> table = tableView_;
        table->onTouchEnded(touch, event);
    }
}

void OrvoListView::onDropListBegan(sprout::Touch* touch) {
    setDropNode(touchedIcon_);
    onDropBegin(touch, "", false, false);
}

void OrvoListView::onDropListMoved(sprout::Touch* touch) {
    onDropMove(touch);
}

void OrvoListView::onDropListEnded(sprout::Touch* touch) {
    // The icon's callbacks may remove the list or replace its icons, so both are held until
    // onDropEnd() has run.
    sprout::RefPtr<OrvoListView> keep(this);
    sprout::RefPtr<OrvoListIconView> chosen(touchedIcon_);
    // Tinting comes before the callbacks, while icons_ is still the set the player pulled from.
    for (OrvoListIconView* icon : icons_)
        icon->onClickEffect(icon == chosen.get());
    if (sprout::Sprite* copy = getDropingView()) copy->setVisible(false);
    if (chosen) {
        chosen->onClick(touchStart_);
        chosen->onClick();
    }
    onDropEnd(touch);
}

void OrvoListView::tableCellTouched(sprout::TableView* table, sprout::TableViewCell* cell) {
    sprout::RefPtr<OrvoListView> keep(this);
    sprout::RefPtr<OrvoListIconView> icon(cell ? iconAt(cell->getIdx()) : nullptr);
    if (!icon) return;
    // Checked before anything else happens, so a held-back item reports no tool use, plays no
    // sound and keeps its tint.
    if (isHeldBack(icon.get())) {
        // The achievement screen would open at the holding medal; no level holds items back.
        sprout::log("OrvoListView: \"%s\" %d is held back by the achievement level",
                    icon->getIconName().c_str(), icon->getIconNum());
        return;
    }
    OrvoRewardHooks::onToolUsed();
    icon->onClick(touchStart_);
    icon->onClick();
    OrvoSoundManager::getInstance()->onPlayEffect("doudou.mp3");
    // Stops the icon's running actions first, including those onClick() has just started on it,
    // and leaves the icon at scale 1.
    OrvoEffectManager::getInstance()->playToFlatToInit(icon.get(), 1.f, 1.f);
    // Reads icons_ after the callbacks, so if onClick() rebuilt the strip, the new icons are the
    // ones tinted.
    for (OrvoListIconView* other : icons_)
        other->onClickEffect(other == icon.get());
}
