#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"

namespace sprout {

class Event;
class ScrollViewDelegate;
class Touch;

// A window of `viewSize` onto a larger container that the finger drags. The scroll view's own
// content size is its view size; the container (a child, anchor (0, 0)) holds the scrolled
// content, and its position is the content offset.
//
// Offsets: the largest container offset is (0, 0) (the container's lower-left corner at the
// view's lower-left corner: the far end of a top-down list); the smallest is
// (viewWidth - contentWidth, viewHeight - contentHeight) (the content's top edge at the view's
// top: the start). Content smaller than the view on an axis stays pinned to the view's left
// or top edge on that axis.
//
// Touches: with touch enabled (the default) the scroll view listens by itself (one-by-one, at
// scene-graph priority, swallowing unless setSwallowTouches(false)). Owners that listen
// themselves forward touches by hand to onTouchBegan / onTouchMoved / onTouchEnded. A touch
// counts as a drag only after it moved more than the tap slop; a drag released with speed
// keeps gliding and slows down; with bounce on the content can be pulled past its ends and
// springs back.
class ScrollView : public Node {
  public:
    enum class Direction { None, Horizontal, Vertical, Both };

    // Distance a finger must move before the touch becomes a drag (points).
    static constexpr float kDefaultTapSlop = 8.f;
    // Duration of an animated setContentOffset and of the spring back (seconds).
    static constexpr float kAnimationDuration = 0.15f;

    static ScrollView* create();
    // `container` null: an empty node is made.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool initWithViewSize(const Size& viewSize, Node* container);
    ~ScrollView() override;

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return viewSize_; }
    Node* getContainer() const { return container_; }
    // Replaces the container (the old one is removed); its position becomes the offset.
    void setContainer(Node* container);

    // Size of the scrolled content (the container's content size). The offset is left as it
    // is: set it afterwards (e.g. to minContainerOffset() to show the start).
    void setContentSize(const Size& size) override;
    Size getContentSizeOfContainer() const;

    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    void setBounceable(bool on) { bounceable_ = on; }
    bool isBounceable() const { return bounceable_; }
    void setClippingToBounds(bool on) { clipping_ = on; }
    bool isClippingToBounds() const { return clipping_; }

    // Moves the content to `offset`, clamped into [min, max] (bounce only lets a finger pull
    // past the ends); animated: over kAnimationDuration. Stops a glide or animation in progress.
    void setContentOffset(const Vec2& offset, bool animated = false);
    // Moves the content to `offset` (clamped) over `seconds`.
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    // `offset` brought into [min, max] (see the class comment for short content).
    Vec2 clampOffset(const Vec2& offset) const;

    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    // ---- touches ----
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool on);
    bool isSwallowTouches() const { return swallow_; }
    void setTapSlop(float points) { tapSlop_ = points > 0.f ? points : 0.f; }
    float getTapSlop() const { return tapSlop_; }

    // Forwarded by the owner (or called by the scroll view's own listener). Began claims the
    // touch when it lands inside the visible view and none is being tracked.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // The same by world location.
    virtual bool touchBeganAt(const Vec2& world);
    virtual void touchMovedTo(const Vec2& world);
    virtual void touchEndedAt(const Vec2& world);

    // A touch is being tracked.
    bool isDragging() const { return dragging_; }
    // The tracked (or last) touch moved beyond the tap slop.
    bool isTouchMoved() const { return touchMoved_; }
    // Gliding after a drag, springing back or animating to a set offset.
    bool isScrolling() const { return decelerating_ || animating_; }
    // Whether the world point lies inside the view rectangle.
    bool isInView(const Vec2& world) const;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity,
               const Color3B& parentColor) override;
    const char* getTypeName() const override { return "scrollview"; }

  protected:
    ScrollView() = default;
    // Hook for subclasses: the offset changed (after the delegate was told).
    virtual void onScrolled() {}
    void moveContainer(const Vec2& offset);

  private:
    void startAnimation(const Vec2& to, float seconds);
    void stopMotion();
    void springBackIfNeeded();
    void updateListener();
    // Visible in the scene: itself and every ancestor.
    bool isShownInScene() const;

    Node* container_ = nullptr;  // retained as a child
    ScrollViewDelegate* delegate_ = nullptr;
    RefPtr<EventListenerTouchOneByOne> listener_;
    Size viewSize_;
    Direction direction_ = Direction::Both;
    bool bounceable_ = true;
    bool clipping_ = true;
    bool touchEnabled_ = true;
    bool swallow_ = true;
    float tapSlop_ = kDefaultTapSlop;

    // the touch
    bool dragging_ = false;
    int touchId_ = -1;  // the tracked touch (-1: forwarded by location)
    bool touchMoved_ = false;
    Vec2 touchStart_;      // in this node's space
    Vec2 lastTouch_;       // in this node's space
    Vec2 scrollDistance_;  // last move, points per frame, for the glide

    // motion
    bool decelerating_ = false;
    bool animating_ = false;
    Vec2 animFrom_, animTo_;
    float animTime_ = 0.f, animDuration_ = 0.f;
};

}  // namespace sprout
