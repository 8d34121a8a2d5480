#pragma once

#include <functional>

#include "engine/base/Rect.h"
#include "engine/scene/Node.h"

namespace sprout {

// Something a Menu lets the player tap. A plain MenuItem has no picture and, at its default
// zero size, is never hit: an empty slot that can still be moved around and used as a place.
// Anchor point (0.5, 0.5).
class MenuItem : public Node {
  public:
    // Called with the tapped item.
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create();
    static MenuItem* create(Callback callback);
    bool init() override;

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // Runs the callback (if enabled).
    virtual void activate();
    // The press highlight on / off.
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The content rectangle in the parent's (the menu's) space.
    Rect rect() const { return getBoundingBox(); }
    // Whether the world point lies on the item's content; items of zero width or height never.
    bool hitTest(const Vec2& world) const;

    const char* getTypeName() const override { return "menuitem"; }

  protected:
    MenuItem() = default;

  private:
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

}  // namespace sprout
