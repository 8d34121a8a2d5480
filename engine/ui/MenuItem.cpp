/*
 * Holds a callback and an enabled flag, and answers whether a world point falls inside its content
 * rectangle.
 */
#include "engine/ui/MenuItem.h"

namespace sprout {

MenuItem* MenuItem::create() {
    return createHelper(new MenuItem());
}

MenuItem* MenuItem::create(Callback callback) {
    MenuItem* item = create();
    item->setCallback(std::move(callback));
    return item;
}

bool MenuItem::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<MenuItem> keep(this);  // the callback may remove the item
    // Runs a copy, so a callback that calls setCallback() on this item does not destroy the
    // function being executed.
    Callback callback = callback_;
    callback(this);
}

bool MenuItem::hitTest(const Vec2& world) const {
    const Size& size = getContentSize();
    if (size.width <= 0.f || size.height <= 0.f) return false;
    return Rect(Vec2(), size).containsPoint(convertToNodeSpace(world));
}

}  // namespace sprout
