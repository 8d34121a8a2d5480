#pragma once

#include <initializer_list>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"
#include "engine/ui/MenuItem.h"

namespace sprout {

class Event;
class MenuItem;
class Touch;

// Holds MenuItems (its children, placed in the menu's space) and turns taps on them into their
// callbacks. While in a running scene it listens to touches itself (one-by-one, swallowing, at
// scene-graph priority), so it is served before the layer it sits on: a press on an enabled,
// visible item is claimed and highlights it; moving off the item drops the highlight, moving
// onto another takes it over; releasing on a highlighted item runs its callback. Presses that
// miss every item pass on. A hidden menu (or one inside a hidden node) takes no touches.
class Menu : public Node {
  public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    ~Menu() override;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The highlighted item of the press in progress, or null.
    MenuItem* getSelectedItem() const { return selected_.get(); }
    // The topmost enabled, visible item under a world point, or null.
    MenuItem* itemForTouch(const Vec2& world) const;

    // Called by the menu's listener; owners may forward touches by hand too.
    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);

    void onEnter() override;
    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    const char* getTypeName() const override { return "menu"; }

  protected:
    Menu() = default;

  private:
    bool isShownInScene() const;
    void select(MenuItem* item);

    RefPtr<EventListenerTouchOneByOne> listener_;
    RefPtr<MenuItem> selected_;
    bool tracking_ = false;
    bool enabled_ = true;
};

}  // namespace sprout
