#pragma once

namespace sprout {

class ScrollView;

// Told when a scroll view's content moves. Both calls do nothing unless overridden.
class ScrollViewDelegate {
  public:
    virtual ~ScrollViewDelegate() = default;
    // The content offset changed (drag, deceleration, bounce back or a set offset).
    virtual void scrollViewDidScroll(ScrollView* view) {}
    // Kept for owners written against zooming scroll views; this one never zooms.
    virtual void scrollViewDidZoom(ScrollView* view) {}
};

}  // namespace sprout
