/*
 * Scrolls a container node behind a clipped window by changing the container's position. Touches
 * pass an id check in the onTouch methods, the location-based methods turn world points into
 * moves, and moveContainer() applies a move and then tells the delegate and the subclass hook. A
 * release starts a glide or a spring back, which update() advances. dragging_ holds off the glide,
 * animating_ takes precedence over it, and stopMotion() clears both motion flags when a finger
 * lands or an offset is set.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/ui/ScrollViewDelegate.h"

namespace sprout {

namespace {
// Glide: the last move (points per frame at 60 frames/s) shrinks by this factor each frame,
// and much faster beyond the content's ends; it ends below kGlideStop.
constexpr float kGlideFriction = 0.95f;
constexpr float kOverscrollFriction = 0.5f;
constexpr float kGlideStop = 0.5f;
// Share of a finger's move that reaches content already pulled past its end.
constexpr float kOverscrollResistance = 0.5f;
}  // namespace

ScrollView* ScrollView::create() {
    return create(Size(200, 200), nullptr);
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new ScrollView();
    if (!view->initWithViewSize(viewSize, container)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    setViewSize(viewSize);
    setContainer(container ? container : Node::create());
    return true;
}

ScrollView::~ScrollView() = default;

void ScrollView::setViewSize(const Size& size) {
    viewSize_ = Size(std::max(0.f, size.width), std::max(0.f, size.height));
    // Qualified because setContentSize() is overridden here to size the container; a plain call
    // would leave this node's own size unchanged.
    Node::setContentSize(viewSize_);
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == container_) return;
    if (container_) container_->removeFromParent();
    container_ = container;
    container_->setAnchorPoint(Vec2(0, 0));
    addChild(container_);
}

void ScrollView::setContentSize(const Size& size) {
    if (container_) container_->setContentSize(size);
}

Size ScrollView::getContentSizeOfContainer() const {
    return container_ ? container_->getContentSize() : Size();
}

Vec2 ScrollView::getContentOffset() const {
    return container_ ? container_->getPosition() : Vec2();
}

Vec2 ScrollView::maxContainerOffset() const {
    return Vec2(0, 0);
}

// With a view 200 high, content 500 high at scale 1 gives y = -300. Content 120 high gives +80,
// which is above the maximum of 0; clampOffset() recognises short content by that.
Vec2 ScrollView::minContainerOffset() const {
    Size c = getContentSizeOfContainer();
    float sx = container_ ? container_->getScaleX() : 1.f;
    float sy = container_ ? container_->getScaleY() : 1.f;
    return Vec2(viewSize_.width - c.width * sx, viewSize_.height - c.height * sy);
}

// std::clamp requires lo <= hi, so short content must be sorted out first, on each axis by itself.
Vec2 ScrollView::clampOffset(const Vec2& offset) const {
    Vec2 lo = minContainerOffset();
    Vec2 hi = maxContainerOffset();
    Vec2 r = offset;
    // Short content: left edge (x = max) and top edge (y = min) win.
    r.x = lo.x > hi.x ? hi.x : std::clamp(r.x, lo.x, hi.x);
    r.y = lo.y > hi.y ? lo.y : std::clamp(r.y, lo.y, hi.y);
    return r;
}

// Does not clamp, so drags and glides can go past the ends. The position is set before the
// callbacks, which therefore read the new offset, and an unchanged offset notifies nobody.
void ScrollView::moveContainer(const Vec2& offset) {
    if (!container_) return;
    if (container_->getPosition() == offset) return;
    container_->setPosition(offset);
    if (delegate_) delegate_->scrollViewDidScroll(this);
    onScrolled();
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimationDuration);
        return;
    }
    stopMotion();
    moveContainer(clampOffset(offset));
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    stopMotion();
    Vec2 to = clampOffset(offset);
    // Written as a negation so that NaN also takes the immediate path.
    if (!(seconds > 0.f)) {
        moveContainer(to);
        return;
    }
    startAnimation(to, seconds);
}

void ScrollView::startAnimation(const Vec2& to, float seconds) {
    decelerating_ = false;
    animating_ = true;
    animFrom_ = getContentOffset();
    animTo_ = to;
    animTime_ = 0.f;
    animDuration_ = seconds;
}

// Leaves the content where it is, even past an end. A finger that catches it there gets the spring
// back on release, from touchEndedAt().
void ScrollView::stopMotion() {
    decelerating_ = false;
    animating_ = false;
    scrollDistance_ = Vec2();
}

void ScrollView::springBackIfNeeded() {
    Vec2 offset = getContentOffset();
    Vec2 inside = clampOffset(offset);
    if (inside != offset) startAnimation(inside, kAnimationDuration);
}

// ---------------------------------------------------------------------------------------------
// touches

bool ScrollView::isShownInScene() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool ScrollView::isInView(const Vec2& world) const {
    Vec2 p = convertToNodeSpace(world);
    return Rect(Vec2(), viewSize_).containsPoint(p);
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    if (!touch) return false;
    // A second finger is refused while one with a known id is tracked. A press forwarded by
    // location has id -1 and does not block a new one.
    if (dragging_ && touchId_ >= 0 && touchId_ != touch->getId()) return false;
    if (!touchBeganAt(touch->getLocation())) return false;
    // Must follow touchBeganAt(), which resets the id to -1.
    touchId_ = touch->getId();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (touch && (touchId_ < 0 || touch->getId() == touchId_)) touchMovedTo(touch->getLocation());
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
    if (touch && (touchId_ < 0 || touch->getId() == touchId_)) touchEndedAt(touch->getLocation());
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    onTouchEnded(touch, event);
}

bool ScrollView::touchBeganAt(const Vec2& world) {
    if (!isShownInScene() || !isInView(world)) return false;
    stopMotion();
    dragging_ = true;
    touchMoved_ = false;
    touchId_ = -1;
    touchStart_ = lastTouch_ = convertToNodeSpace(world);
    return true;
}

void ScrollView::touchMovedTo(const Vec2& world) {
    if (!dragging_) return;
    Vec2 p = convertToNodeSpace(world);
    if (!touchMoved_) {
        // Measured from the start point, not the last one, so slow movement adds up. With a slop
        // of 8, a finger 8 points away is still a tap.
        if ((p - touchStart_).length() <= tapSlop_) return;
        // Becomes a drag; the content follows from here on (no jump by the slop).
        touchMoved_ = true;
        lastTouch_ = p;
        return;
    }
    Vec2 delta = p - lastTouch_;
    lastTouch_ = p;
    if (direction_ == Direction::Vertical || direction_ == Direction::None) delta.x = 0;
    if (direction_ == Direction::Horizontal || direction_ == Direction::None) delta.y = 0;

    Vec2 offset = getContentOffset();
    Vec2 inside = clampOffset(offset);
    Vec2 next = offset + delta;
    // Each axis is damped by itself. At y = 0, the upper end, a move of 10 would give 10, clamps
    // to 0 and so becomes 5. The offset test also halves moves that lead back from beyond an end.
    if (bounceable_) {
        // Past an end the content follows the finger only partly.
        Vec2 target = clampOffset(next);
        if (next.x != target.x || offset.x != inside.x)
            next.x = offset.x + delta.x * kOverscrollResistance;
        if (next.y != target.y || offset.y != inside.y)
            next.y = offset.y + delta.y * kOverscrollResistance;
    } else {
        next = clampOffset(next);
    }
    // Taken after damping and clamping, so the glide starts from what the content did, not the
    // finger. With bounce off, pushing against an end leaves 0 on that axis.
    scrollDistance_ = next - offset;
    moveContainer(next);
}

void ScrollView::touchEndedAt(const Vec2& world) {
    if (!dragging_) return;
    dragging_ = false;
    touchId_ = -1;
    // A glide past an end needs no spring back here, because update() starts it once the glide has
    // died down.
    if (touchMoved_ && scrollDistance_.length() > kGlideStop) {
        decelerating_ = true;
        animating_ = false;
    } else {
        scrollDistance_ = Vec2();
        springBackIfNeeded();
    }
}

// ---------------------------------------------------------------------------------------------
// motion

void ScrollView::onEnter() {
    Node::onEnter();
    scheduleUpdate();
    updateListener();
}

void ScrollView::onExit() {
    unscheduleUpdate();
    // The listener's callbacks hold a plain pointer to this view, so it is dropped on leaving the
    // scene. The motion flags stay set, and update() resumes the motion after the next onEnter().
    if (listener_) {
        if (listener_->isRegistered())
            Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
        listener_.reset();
    }
    dragging_ = false;
    touchId_ = -1;
    Node::onExit();
}

void ScrollView::update(float dt) {
    if (dt <= 0.f) return;
    if (animating_) {
        animTime_ += dt;
        float t = animDuration_ > 0.f ? std::min(1.f, animTime_ / animDuration_) : 1.f;
        Vec2 at = animFrom_ + (animTo_ - animFrom_) * t;
        // Lands exactly on the target despite rounding. The flag is cleared before moveContainer()
        // so that an animation started from a scroll callback is not switched off here.
        if (t >= 1.f) {
            at = animTo_;
            animating_ = false;
        }
        moveContainer(at);
        return;
    }
    if (!decelerating_ || dragging_) return;
    // Keeps the glide independent of the frame rate: a dt of 1/30 s counts as 2 frames, so the
    // content moves twice the distance and the speed shrinks by 0.95 squared, 0.9025.
    float frames = dt * 60.f;
    Vec2 offset = getContentOffset() + scrollDistance_ * frames;
    Vec2 inside = clampOffset(offset);
    float friction = std::pow(kGlideFriction, frames);
    // Without bounce only the axis that reached its end stops; the other glides on.
    if (!bounceable_) {
        if (inside.x != offset.x) scrollDistance_.x = 0;
        if (inside.y != offset.y) scrollDistance_.y = 0;
        offset = inside;
    } else if (inside != offset) {
        // One axis beyond its end slows both. At one frame per update, a speed of 20 drops below
        // the stop value after six updates: 10, 5, 2.5, 1.25, 0.625, 0.3125.
        friction = std::pow(kOverscrollFriction, frames);
    }
    scrollDistance_ *= friction;
    moveContainer(offset);
    if (scrollDistance_.length() < kGlideStop) {
        decelerating_ = false;
        scrollDistance_ = Vec2();
        springBackIfNeeded();
    }
}

void ScrollView::setTouchEnabled(bool on) {
    touchEnabled_ = on;
    updateListener();
}

void ScrollView::setSwallowTouches(bool on) {
    swallow_ = on;
    updateListener();
}

// Brings the listener in line with the touch settings and the running state, and does nothing when
// they already agree. A changed swallow setting replaces the listener with a new one.
void ScrollView::updateListener() {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    bool wanted = touchEnabled_ && isRunning();
    if (listener_ && (!wanted || listener_->isSwallowTouches() != swallow_)) {
        if (listener_->isRegistered()) dispatcher->removeEventListener(listener_.get());
        listener_.reset();
    }
    if (!wanted || listener_) return;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(swallow_);
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                       uint8_t parentOpacity, const Color3B& parentColor) {
    if (!isVisible()) return;
    if (!clipping_) {
        Node::visit(renderer, parentToWorld, parentOpacity, parentColor);
        return;
    }
    // The rectangle is in this view's own space, hence the combined transform. The push must be
    // matched by the pop after the children are drawn, or the clip would apply to later nodes too.
    renderer.pushClipRect(parentToWorld.concat(getNodeToParentTransform()),
                          Rect(Vec2(), viewSize_));
    Node::visit(renderer, parentToWorld, parentOpacity, parentColor);
    renderer.popClipRect();
}

}  // namespace sprout
