/*
 * Lets a finger move, resize, turn or discard the item that this frame is attached to as a child.
 * The press records the start point, scale and angle and decides the mode: a press on the item
 * moves it, any other press scales and turns it together. Scaling and turning are worked out from
 * those recorded values, not from the previous move. Hiding the item is the signal, read at the
 * release, that it was dragged out and must be removed.
 */
#include "game/framework/SelectOperateView.h"

#include <cmath>
#include <new>
#include <numbers>

#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "game/framework/SelectOperateManager.h"

SelectOperateView* SelectOperateView::create() {
    return createHelper(new (std::nothrow) SelectOperateView());
}

void SelectOperateView::onRun() {
    setAnchorPoint(sprout::Vec2(0.5f, 0.5f));
    sprout::Sprite* flag = sprout::Sprite::create("selectflag.png");
    flag->setName("selectflag");
    addChild(flag);
    const sprout::Size& size = flag->getContentSize();
    setContentSize(size);
    flag->setPosition(size.width / 2.f, size.height / 2.f);
}

void SelectOperateView::onExit() {
    sprout::RefPtr<SelectOperateView> keep(this);  // the manager may hold the last reference
    SelectOperateManager::getInstance()->clearSelectOperate();
    OrvoBaseView::onExit();
}

sprout::Vec2 SelectOperateView::getLeftBottom() {
    return leftBottom_;
}
void SelectOperateView::setLeftBottom(sprout::Vec2 point) {
    leftBottom_ = point;
}
sprout::Vec2 SelectOperateView::getRightTop() {
    return rightTop_;
}
void SelectOperateView::setRightTop(sprout::Vec2 point) {
    rightTop_ = point;
}

// The parent's space does not change while the item itself moves, turns or scales, so points stay
// comparable during a gesture. Without a parent the world point is returned unchanged.
sprout::Vec2 SelectOperateView::toItemParent(const sprout::Vec2& world) const {
    sprout::Node* item = getItem();
    sprout::Node* parent = item ? item->getParent() : nullptr;
    return parent ? parent->convertToNodeSpace(world) : world;
}

float SelectOperateView::getRotation(sprout::Vec2 point) {
    sprout::Node* item = getItem();
    if (!item) return 0.f;
    const sprout::Vec2& centre = item->getPosition();
    float a =
        std::atan2(point.y - centre.y, point.x - centre.x) * 180.f / std::numbers::pi_v<float>;
    // atan2 counts anticlockwise from -180 to 180, so 90 becomes 270 and -90 becomes 90.
    return a > 0.f ? 360.f - a : -a;
}

bool SelectOperateView::onTouchBegan(sprout::Touch* touch, sprout::Event* event) {
    setClickNode(nullptr);
    sprout::Node* item = getItem();
    if (!item) return false;
    touchStart_ = touch->getLocation();
    startScale_ = item->getScale();
    startAngle_ = getRotation(toItemParent(touchStart_));
    if (getIsClickNode(item, touchStart_)) setClickNode(item);
    return true;
}

void SelectOperateView::onTouchMoved(sprout::Touch* touch, sprout::Event* event) {
    if (!getItem()) return;
    if (getClickNode()) {
        onMove(touch);
    } else {
        onScale(touch);
        onRotation(touch);
    }
}

void SelectOperateView::onMove(sprout::Touch* touch) {
    sprout::Node* item = getItem();
    if (!item) return;
    sprout::Vec2 p = toItemParent(touch->getLocation());
    item->setPosition(p);
    // On the edge already counts as out; an item out once stays hidden.
    if (p.x <= leftBottom_.x || p.x >= rightTop_.x || p.y <= leftBottom_.y || p.y >= rightTop_.y) {
        item->setVisible(false);
    }
}

void SelectOperateView::onScale(sprout::Touch* touch) {
    sprout::Node* item = getItem();
    if (!item) return;
    sprout::Vec2 s = toItemParent(touchStart_);
    sprout::Vec2 c = toItemParent(touch->getLocation());
    const sprout::Vec2& centre = item->getPosition();
    // An axis on which the press was level with the item gives no ratio; with neither axis
    // the size stays as it is.
    float fromX = std::fabs(s.x - centre.x);
    float fromY = std::fabs(s.y - centre.y);
    bool hasX = fromX != 0.f;
    bool hasY = fromY != 0.f;
    if (!hasX && !hasY) return;
    float rx = hasX ? std::fabs(c.x - centre.x) / fromX : 0.f;
    float ry = hasY ? std::fabs(c.y - centre.y) / fromY : 0.f;
    // A press 40 across and 20 up from the item, with the finger now at 60 and 50, gives ratios
    // 1.5 and 2.5, so 2.5 is taken; a start scale of 1 is then cut to kMaxScale.
    float f = !hasY || (hasX && rx >= ry) ? rx : ry;
    item->setScale(startScale_ * f);
    if (item->getScale() >= kMaxScale) {
        item->setScale(kMaxScale);
    } else if (item->getScale() <= kMinScale) {
        item->setScale(kMinScale);
    }
}

void SelectOperateView::onRotation(sprout::Touch* touch) {
    sprout::Node* item = getItem();
    if (!item) return;
    // A press at 350 degrees and a finger now at 10 give -340, the same direction as 20, so
    // crossing the axis causes no visible jump.
    item->setRotation(getRotation(toItemParent(touch->getLocation())) - startAngle_);
}

void SelectOperateView::onTouchEnded(sprout::Touch* touch, sprout::Event* event) {
    sprout::RefPtr<SelectOperateView> keep(this);
    sprout::Node* item = getItem();
    if (!item) return;
    // Tested before the tap check, so an item that left the rectangle and came back to the press
    // point is still removed.
    if (!item->isVisible()) {
        // Dragged out of the allowed rectangle: the item goes, and the frame with it.
        sprout::RefPtr<sprout::Node> keepItem(item);
        item->removeFromParent();
        return;
    }
    const sprout::Vec2& at = touch->getLocation();
    // Only press and release are compared, so a drag that returns close to its start also counts
    // as a tap.
    if (std::fabs(at.x - touchStart_.x) <= kTapDistance &&
        std::fabs(at.y - touchStart_.y) <= kTapDistance) {
        removeFromParent();
    }
}
